/*
 * Maps an image file name to the one a colour theme draws instead, using a fixed table for each
 * theme. substitutionsFor picks the table, or an empty one for themes without a table.
 * substituteThemeImageName walks that table once, comparing without regard to case, and returns
 * the first match's replacement. Names that are not in the table come back unchanged.
 */
#include "ui/toolkit/ThemeImageSubstitutions.h"
#include "ui/toolkit/ColourTheme.h"

#include <span>

namespace kesui
{
namespace
{
// One row: a plain file name and the name the theme draws in its place, both string literals.
struct ThemeImageSubstitution
{
    const char* from;
    const char* to;
};

// Walked top to bottom; the first row whose From matches wins. Both Pad rows of the Dark table are
// needed: the theme swaps the cyan and purple pad faces.
constexpr ThemeImageSubstitution darkSubstitutions[] = {
    { "MainUI_BG.png", "MainUI_BG_Dark.png" },
    { "MatrixUI_BG.png", "MatrixUI_BG_Dark.png" },
    { "ChStripUI_BG.png", "ChStripUI_BG_Dark.png" },
    { "AnalogDev_Button.png", "AnalogDev_Button_Dark.png" },
    { "KillPad.png", "KillPad_Dark.png" },
    { "MeterSource_Button_Cyan.png", "MeterSource_Button_Green.png" },
    { "Reset_Button.png", "Reset_Button_Dark.png" },
    { "ResetButton_Cyan.png", "ResetButton_Purple.png" },
    { "ResetButton_Gold.png", "ResetButton_Green.png" },
    { "1_OuterKnob_Gold.png", "1_OuterKnob_Green.png" },
    { "2_InnerKnob_Cyan.png", "2_InnerKnob_Purple.png" },
    { "3_KnobCap_STATIC_Cyan.png", "3_KnobCap_STATIC_Purple.png" },
    { "1_OuterKnob_Cyan.png", "1_OuterKnob_Purple.png" },
    { "2_InnerKnob_Gold.png", "2_InnerKnob_Green.png" },
    { "3_KnobCap_STATIC_Gold.png", "3_KnobCap_STATIC_Green.png" },
    { "InputGainKnob_Gold.png", "InputGainKnob_Green.png" },
    { "OutputGainKnob_Cyan.png", "OutputGainKnob_Purple.png" },
    { "1_LED_Off_Cyan.png", "1_LED_Off_Purple.png" },
    { "2_LED_On_Cyan.png", "2_LED_On_Purple.png" },
    { "1_LED_Off_Gold.png", "1_LED_Off_Green.png" },
    { "2_LED_On_Gold.png", "2_LED_On_Green.png" },
    { "1_MeterBar_Off_Cyan.png", "1_MeterBar_Off_Green.png" },
    { "2_MeterBar_On_Cyan.png", "2_MeterBar_On_Green.png" },
    { "MatrixLEDCyan_Off.png", "1_MatrixLEDPurple_Off.png" },
    { "MatrixLEDCyan_On.png", "1_MatrixLEDPurple_On.png" },
    { "MatrixLEDGold_Off.png", "1_MatrixLEDGreen_Off.png" },
    { "MatrixLEDGold_On.png", "1_MatrixLEDGreen_On.png" },
    { "LCD_ChannelName.png", "LCD_ChannelName_Dark.png" },
    { "LCD_TapNumber.png", "LCD_TapNumber_Dark.png" },
    { "PowerCyan_Off.png", "PowerPurple_Off.png" },
    { "PowerCyan_On.png", "PowerPurple_On.png" },
    { "1_KnobSticker_Cyan.png", "1_KnobSticker_Purple.png" },
    { "1_KnobSticker_Gold.png", "1_KnobSticker_Green.png" },
    { "Pad_Base.png", "Pad_Base_Dark.png" },
    { "Pad_Cyan.png", "Pad_Purple.png" },
    { "Pad_Purple.png", "Pad_Cyan.png" },
    { "Pad_Gold.png", "Pad_Green.png" },
    { "TTPad_Action_Cyan.png", "TTPad_Action_Purple.png" },
    { "TTPad_Rest_Cyan.png", "TTPad_Rest_Purple.png" },
    { "Fader_Cyan.png", "Fader_Purple.png" },
    { "RepeatKnob.png", "RepeatKnob_Dark.png" },
};

// Only the names listed here change under this theme, so the Cyan knob and LED names pass through
// unchanged. Two From names can share one file, as MeterSource_Button_Cyan.png and
// ResetButton_Gold.png do.
constexpr ThemeImageSubstitution orangeDenimSubstitutions[] = {
    { "MainUI_BG.png", "MainUI_BG_OrangeDenim.png" },
    { "MatrixUI_BG.png", "MatrixUI_BG_OrangeDenim.png" },
    { "ChStripUI_BG.png", "ChStripUI_BG_OrangeDenim.png" },
    { "InputGainKnob_Gold.png", "InputGainKnob_Gold_OrangeDenim.png" },
    { "1_OuterKnob_Gold.png", "1_OuterKnob_Gold_OrangeDenim.png" },
    { "2_InnerKnob_Gold.png", "2_InnerKnob_Gold_OrangeDenim.png" },
    { "3_KnobCap_STATIC_Gold.png", "3_KnobCap_STATIC_Gold_OrangeDenim.png" },
    { "KillPad.png", "KillPad_OrangeDenim.png" },
    { "AnalogDev_Button.png", "AnalogDev_Button_OrangeDenim.png" },
    { "MeterSource_Button_Cyan.png", "ResetButton_Gold_OrangeDenim.png" },
    { "ResetButton_Cyan.png", "ResetButton_Cyan_OrangeDenim.png" },
    { "ResetButton_Gold.png", "ResetButton_Gold_OrangeDenim.png" },
    { "1_KnobSticker_Gold.png", "1_KnobSticker_Gold_OrangeDenim.png" },
    { "LCD_ChannelName.png", "LCD_ChannelName_OrangeDenim.png" },
    { "LCD_TapNumber.png", "LCD_TapNumber_OrangeDenim.png" },
    { "Fader_Cyan.png", "Fader_OrangeDenim.png" },
    { "RepeatKnob.png", "RepeatKnob_OrangeDenim.png" },
    { "TTPad_Action_Cyan.png", "TTPad_Action_OrangeDenim.png" },
    { "TTPad_Rest_Cyan.png", "TTPad_Rest_OrangeDenim.png" },
};

// Returns a view of a static table, so the rows outlive the call; the arrays convert to the span
// without copying.
std::span<const ThemeImageSubstitution> substitutionsFor (int theme)
{
    switch (theme)
    {
        case ColourTheme::dark: return darkSubstitutions;
        case ColourTheme::orangeDenim: return orangeDenimSubstitutions;
        // Any other theme value gets an empty span, so the caller's loop runs zero times and the
        // name comes back as given.
        default: return {};
    }
}
} // namespace

juce::String substituteThemeImageName (const juce::String& fileName, int theme)
{
    // One pass with no lookup of the result, so under the dark theme "pad_cyan.png" gives
    // "Pad_Purple.png" and stops there. This is what lets the two Pad rows swap the faces instead
    // of undoing each other. The returned name keeps the table's spelling, not the caller's letter
    // case.
    for (const auto& row : substitutionsFor (theme))
        if (fileName.equalsIgnoreCase (row.from))
            return row.to;

    return fileName;
}
} // namespace kesui
