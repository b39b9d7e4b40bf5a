/*
 * Builds the list of images the art tool renders, pairing each file name, pixel size, theme and
 * opacity flag with a lambda that calls one painter from the paint namespace. makeCatalogue fills
 * a local Catalogue through six add helpers called in a fixed order, each appending to one vector,
 * and then moves that vector out, so the result keeps that order. Colours, flags and themes are
 * copied into the lambdas, but the ArtFonts are captured by reference, so the fonts given to
 * makeCatalogue must outlive every later call of a returned painter. Per-theme file names all come
 * from one helper, so the variants of an image share a base name.
 */
#include "Catalogue.h"
#include "Painters.h"

namespace art
{
namespace
{
using Area = juce::Rectangle<float>;
using juce::Colour;

// The themes looped over wherever each theme gets its own variant. A value added here adds one
// image per such loop, and themed() gives it the bare ".png" name unless it gets its own case.
constexpr Theme allThemes[] = { Theme::light, Theme::dark, Theme::orangeDenim };

/** The file-name suffix of a theme's own version of an image. */
juce::String themed (const char* base, Theme theme)
{
    // The light theme keeps the bare base name: themed ("KillPad", Theme::dark) gives
    // "KillPad_Dark.png", while Theme::light gives "KillPad.png".
    switch (theme)
    {
        case Theme::dark: return juce::String (base) + "_Dark.png";
        case Theme::orangeDenim: return juce::String (base) + "_OrangeDenim.png";
        case Theme::light: break;
    }
    // Reached for light and for any enum value that has no case in the switch.
    return juce::String (base) + ".png";
}

// Collects entries in call order. That order is the order of makeCatalogue's result, because
// nothing sorts or removes duplicates.
struct Catalogue
{
    std::vector<ArtImage> images;

    // Painter is any callable taking a graphics reference and an area. It is stored into
    // ArtImage's std::function, which fixes the generic lambdas' auto parameter to
    // juce::Graphics&. Only the main, matrix, channel-strip and backdrop backgrounds pass opaque
    // as true.
    template <typename Painter>
    void add (const juce::String& name, int w, int h, Theme theme, Painter painter, bool opaque = false)
    {
        // The brace list follows ArtImage's member order (name, width, height, theme, opaque,
        // painter), so it must be changed together with that struct.
        images.push_back ({ name, w, h, theme, opaque, painter });
    }
};

// A name fragment, a colour and a theme shared by several tables below. The name is spliced
// between a prefix and a suffix to form the file name.
struct NamedColour
{
    const char* name;
    Colour colour;
    Theme theme;
};

// Adds three full-window backgrounds for every theme, a backdrop for two themes, and single
// light-theme entries for the pedal bodies, badge and meter glass.
void addBackgrounds (Catalogue& c, const ArtFonts& f)
{
    for (const auto theme : allThemes)
    {
        // theme is copied into each lambda, so every iteration keeps its own value. f is held by
        // reference and must still be alive when the painter runs.
        c.add (themed ("MainUI_BG", theme), 1651, 630, theme, [theme, &f] (auto& g, Area a) { paint::mainBackground (g, a, theme, f); }, true);
        c.add (themed ("MatrixUI_BG", theme), 1651, 978, theme, [theme, &f] (auto& g, Area a) { paint::matrixBackground (g, a, theme, f); }, true);
        c.add (themed ("ChStripUI_BG", theme), 1651, 205, theme, [theme, &f] (auto& g, Area a) { paint::channelStripBackground (g, a, theme, f); }, true);
    }

    // The initializer list limits the backdrop to two themes, so no orange-denim backdrop is made.
    for (const auto theme : { Theme::light, Theme::dark })
        c.add (themed ("Backdrop", theme), 1001, 690, theme, [theme, &f] (auto& g, Area a) { paint::backdrop (g, a, theme, f); }, true);

    // The pedal images share one size and differ only in the effect passed to pedalBody. Their
    // names are complete file names and do not go through themed().
    const struct
    {
        const char* name;
        paint::PedalEffect effect;
    } pedals[] = { { "Pedal_BG.png", paint::PedalEffect::none },
                   { "Pedal_BG_Chorus.png", paint::PedalEffect::chorus },
                   { "Pedal_BG_Mod.png", paint::PedalEffect::mod },
                   { "Pedal_BG_Tremolo.png", paint::PedalEffect::tremolo },
                   { "Pedal_BG_Vibrato.png", paint::PedalEffect::vibrato } };

    // The init-capture copies the effect, so each lambda keeps its own value after the local table
    // goes out of scope.
    for (const auto& pedal : pedals)
        c.add (pedal.name, 662, 1056, Theme::light, [effect = pedal.effect, &f] (auto& g, Area a) { paint::pedalBody (g, a, effect, f); });

    c.add ("KES_Mascot_Badge.png", 846, 846, Theme::light, [&f] (auto& g, Area a) { paint::makerBadge (g, a, f); });
    // meterGlass takes no fonts, so this lambda captures nothing.
    c.add ("MeterGlass.png", 631, 166, Theme::light, [] (auto& g, Area a) { paint::meterGlass (g, a); });
}

// Adds layered knob parts, gain knobs, stickers and several single knobs. For each of the five
// layer colours it adds three 158x158 images, 15 in total, all using the same colour.
void addKnobs (Catalogue& c)
{
    const NamedColour layerColours[] = { { "Gold", accent::gold, Theme::light },   { "Cyan", accent::cyan, Theme::light },
                                         { "Green", accent::green, Theme::dark },  { "Purple", accent::purple, Theme::dark },
                                         { "Gold_OrangeDenim", accent::denimOrange, Theme::orangeDenim } };

    // The structured binding follows NamedColour's field order. colour is copied into col because
    // layerColours is local to this function and is gone by the time the painter is called.
    for (const auto& [name, colour, theme] : layerColours)
    {
        c.add (juce::String ("1_OuterKnob_") + name + ".png", 158, 158, theme, [col = colour] (auto& g, Area a) { paint::outerKnobRing (g, a, col); });
        c.add (juce::String ("2_InnerKnob_") + name + ".png", 158, 158, theme, [col = colour] (auto& g, Area a) { paint::innerKnob (g, a, col); });
        c.add (juce::String ("3_KnobCap_STATIC_") + name + ".png", 158, 158, theme, [col = colour] (auto& g, Area a) { paint::knobCap (g, a, col); });
    }

    // Metal body colours for the gain-knob table below: silver for the light entries, graphite for
    // the dark ones and brass for orange denim.
    const Colour silver (0xffb7bcc3), graphite (0xff5d6269), brass (0xffc9a56a);
    const struct
    {
        const char* name;
        Colour accentColour, metal;
        Theme theme;
    } gainKnobs[] = { { "InputGainKnob_Gold.png", accent::gold, silver, Theme::light },
                      { "OutputGainKnob_Cyan.png", accent::cyan, silver, Theme::light },
                      { "InputGainKnob_Green.png", accent::green, graphite, Theme::dark },
                      { "OutputGainKnob_Purple.png", accent::purple, graphite, Theme::dark },
                      { "InputGainKnob_Gold_OrangeDenim.png", accent::denimOrange, brass, Theme::orangeDenim } };

    // The area parameter is named area rather than a because a already names the captured accent
    // colour.
    for (const auto& knob : gainKnobs)
        c.add (knob.name, 164, 164, knob.theme, [a = knob.accentColour, m = knob.metal] (auto& g, Area area) { paint::gainKnob (g, area, a, m); });

    // Each light and dark sticker colour comes in a plain and a master form, selected by the bool
    // passed to stickerKnob. Orange denim has only a plain one, which gives nine images in all.
    const struct
    {
        const char* name;
        Colour colour;
        bool master;
        Theme theme;
    } stickers[] = { { "1_KnobSticker_Cyan.png", accent::cyan, false, Theme::light },
                     { "1_KnobSticker_CyanMaster.png", accent::cyan, true, Theme::light },
                     { "1_KnobSticker_Gold.png", accent::gold, false, Theme::light },
                     { "1_KnobSticker_GoldMaster.png", accent::gold, true, Theme::light },
                     { "1_KnobSticker_Green.png", accent::green, false, Theme::dark },
                     { "1_KnobSticker_GreenMaster.png", accent::green, true, Theme::dark },
                     { "1_KnobSticker_Purple.png", accent::purple, false, Theme::dark },
                     { "1_KnobSticker_PurpleMaster.png", accent::purple, true, Theme::dark },
                     { "1_KnobSticker_Gold_OrangeDenim.png", accent::denimOrange, false, Theme::orangeDenim } };

    for (const auto& sticker : stickers)
        c.add (sticker.name, 39, 39, sticker.theme, [col = sticker.colour, m = sticker.master] (auto& g, Area a) { paint::stickerKnob (g, a, col, m); });

    // The shell takes no colour and has one light entry.
    c.add ("2_KnobShell.png", 39, 39, Theme::light, [] (auto& g, Area a) { paint::knobShell (g, a); });

    // Each repeat-knob variant passes its own body colour and accent directly instead of going
    // through a table.
    c.add ("RepeatKnob.png", 100, 100, Theme::light, [] (auto& g, Area a) { paint::repeatKnob (g, a, Colour (0xff9aa0a8), accent::cyan); });
    c.add ("RepeatKnob_Dark.png", 100, 100, Theme::dark, [] (auto& g, Area a) { paint::repeatKnob (g, a, Colour (0xff3a3d42), accent::green); });
    c.add ("RepeatKnob_OrangeDenim.png", 100, 100, Theme::orangeDenim,
           [] (auto& g, Area a) { paint::repeatKnob (g, a, Colour (0xffb48a4e), accent::denimOrange); });
    c.add ("JogWheel.png", 210, 210, Theme::light, [] (auto& g, Area a) { paint::jogWheel (g, a); });
    c.add ("Pedal_Knob.png", 146, 146, Theme::light, [] (auto& g, Area a) { paint::pedalKnob (g, a); });
}

// Adds the LED, meter-segment and matrix-LED images in their off and on states. Every LED goes
// through the same led painter, with the lit flag choosing the state.
void addLights (Catalogue& c)
{
    const NamedColour groupLeds[] = {
        { "Blue", Colour (0xff2f8cff), Theme::light },      { "Green2", Colour (0xff3ddc6a), Theme::light },
        { "Orange", Colour (0xffff8c1a), Theme::light },    { "Peach", Colour (0xffffb08a), Theme::light },
        { "Purple2", Colour (0xffa35cff), Theme::light },   { "Yellow", Colour (0xffffe03a), Theme::light },
        { "Violet", Colour (0xffd17dff), Theme::light },    { "Pink", Colour (0xffff5f8f), Theme::light },
        { "RoyalBlue", Colour (0xff4f6bff), Theme::light }, { "Maize", Colour (0xfff3d66b), Theme::light },
        { "Pussy", Colour (0xffe84fd0), Theme::light },     { "Turquoise", Colour (0xff30d5c8), Theme::light },
        { "Lime", Colour (0xffb5ff2e), Theme::light },      { "Spearmint", Colour (0xff7cf2c0), Theme::light },
    };

    // A single off image serves every group-LED colour; only the on images below are made per
    // colour.
    c.add ("2_LED_Charcoal_Off.png", 30, 30, Theme::light, [] (auto& g, Area a) { paint::led (g, a, accent::charcoal, false); });

    // An index loop is used because height depends on position: entries 0 to 5 (Blue to Yellow)
    // get 30x30, and entries from index 6 on (Violet onward) get 30x29. Reordering the table
    // changes which colours get the taller canvas.
    for (size_t i = 0; i < std::size (groupLeds); ++i)
    {
        const auto& led = groupLeds[i];
        // The first six palette colours are drawn one row taller than the rest.
        const int height = i < 6 ? 30 : 29;
        // For example, the Blue entry becomes "2_LED_Blue_On.png".
        c.add (juce::String ("2_LED_") + led.name + "_On.png", 30, height, led.theme,
               [col = led.colour] (auto& g, Area a) { paint::led (g, a, col, true); });
    }

    // The toggle LEDs are 32 px, with an off and an on image per colour. Two colours are
    // light-theme and two dark-theme, with no orange-denim entries.
    const NamedColour toggleLeds[] = { { "Cyan", accent::cyan, Theme::light },  { "Gold", accent::gold, Theme::light },
                                       { "Green", accent::green, Theme::dark }, { "Purple", accent::purple, Theme::dark } };

    for (const auto& [name, colour, theme] : toggleLeds)
    {
        c.add (juce::String ("1_LED_Off_") + name + ".png", 32, 32, theme, [col = colour] (auto& g, Area a) { paint::led (g, a, col, false); });
        c.add (juce::String ("2_LED_On_") + name + ".png", 32, 32, theme, [col = colour] (auto& g, Area a) { paint::led (g, a, col, true); });
    }

    // Red and white each get a single 33 px off/on pair, marked light.
    c.add ("1_LED_Red_Off.png", 33, 33, Theme::light, [] (auto& g, Area a) { paint::led (g, a, accent::red, false); });
    c.add ("2_LED_Red_On.png", 33, 33, Theme::light, [] (auto& g, Area a) { paint::led (g, a, accent::red, true); });
    c.add ("2_LED_White_Off.png", 33, 33, Theme::light, [] (auto& g, Area a) { paint::led (g, a, accent::white, false); });
    c.add ("2_LED_White_On.png", 33, 33, Theme::light, [] (auto& g, Area a) { paint::led (g, a, accent::white, true); });

    // The 39x5 meter segments: each entry yields an off and an on image, eight in all. Green is
    // the only dark-theme colour.
    const NamedColour meterColours[] = { { "Cyan", accent::cyan, Theme::light },
                                         { "Gold", accent::gold, Theme::light },
                                         { "Red", accent::red, Theme::light },
                                         { "Green", accent::green, Theme::dark } };

    for (const auto& [name, colour, theme] : meterColours)
    {
        c.add (juce::String ("1_MeterBar_Off_") + name + ".png", 39, 5, theme, [col = colour] (auto& g, Area a) { paint::meterBar (g, a, col, false); });
        c.add (juce::String ("2_MeterBar_On_") + name + ".png", 39, 5, theme, [col = colour] (auto& g, Area a) { paint::meterBar (g, a, col, true); });
    }

    // prefix holds the whole file stem, including any leading "1_", so the loop only appends the
    // state. For example, the green entry gives "1_MatrixLEDGreen_On.png".
    const struct
    {
        const char* prefix;
        Colour colour;
        Theme theme;
    } matrixLeds[] = { { "MatrixLEDCyan", accent::cyan, Theme::light },     { "MatrixLEDGold", accent::gold, Theme::light },
                       { "MatrixLEDRed", accent::red, Theme::light },       { "1_MatrixLEDGreen", accent::green, Theme::dark },
                       { "1_MatrixLEDPurple", accent::purple, Theme::dark } };

    for (const auto& led : matrixLeds)
    {
        c.add (juce::String (led.prefix) + "_Off.png", 20, 20, led.theme, [col = led.colour] (auto& g, Area a) { paint::led (g, a, col, false); });
        c.add (juce::String (led.prefix) + "_On.png", 20, 20, led.theme, [col = led.colour] (auto& g, Area a) { paint::led (g, a, col, true); });
    }

    // The socket exists only for the dark theme and shares the 20x20 size of the matrix LEDs.
    c.add ("1_MatrixLEDSocket_Dark.png", 20, 20, Theme::dark, [] (auto& g, Area a) { paint::ledSocket (g, a); });
}

void addButtons (Catalogue& c, const ArtFonts& f)
{
    // One painter draws both selector images. The bool switches from the plain marking bar to a
    // red face with an EXIT label.
    c.add ("SelectorButton.png", 75, 42, Theme::light, [&f] (auto& g, Area a) { paint::selectorButton (g, a, f, false); });
    c.add ("Exit_SelectorButton.png", 75, 42, Theme::light, [&f] (auto& g, Area a) { paint::selectorButton (g, a, f, true); });

    // RoundMark::ring marks the meter-source buttons, and plain marks the reset buttons. The
    // orange-denim cyan reset uses a literal colour instead of accent::cyan.
    const struct
    {
        const char* name;
        Colour colour;
        paint::RoundMark mark;
        Theme theme;
    } roundButtons[] = {
        { "ResetButton_Cyan.png", accent::cyan, paint::RoundMark::plain, Theme::light },
        { "ResetButton_Gold.png", accent::gold, paint::RoundMark::plain, Theme::light },
        { "MeterSource_Button_Cyan.png", accent::cyan, paint::RoundMark::ring, Theme::light },
        { "ResetButton_Green.png", accent::green, paint::RoundMark::plain, Theme::dark },
        { "ResetButton_Purple.png", accent::purple, paint::RoundMark::plain, Theme::dark },
        { "MeterSource_Button_Green.png", accent::green, paint::RoundMark::ring, Theme::dark },
        { "ResetButton_Cyan_OrangeDenim.png", Colour (0xff3fc9e0), paint::RoundMark::plain, Theme::orangeDenim },
        { "ResetButton_Gold_OrangeDenim.png", accent::denimOrange, paint::RoundMark::plain, Theme::orangeDenim },
    };

    for (const auto& button : roundButtons)
        c.add (button.name, 35, 35, button.theme, [col = button.colour, m = button.mark] (auto& g, Area a) { paint::roundButton (g, a, col, m); });

    c.add ("Reset_Button.png", 38, 36, Theme::light, [] (auto& g, Area a) { paint::pushButton (g, a, Colour (0xff8a9098)); });
    c.add ("Reset_Button_Dark.png", 38, 36, Theme::dark, [] (auto& g, Area a) { paint::pushButton (g, a, Colour (0xff34363b)); });

    // Kill pads and analog buttons get one image per theme. The orange-denim kill pad is 146 px
    // wide and every other one 150, so themed ("KillPad", Theme::orangeDenim) yields
    // "KillPad_OrangeDenim.png" at 146x50.
    for (const auto theme : allThemes)
    {
        c.add (themed ("KillPad", theme), theme == Theme::orangeDenim ? 146 : 150, 50, theme,
               [theme, &f] (auto& g, Area a) { paint::killPad (g, a, theme, f); });
        c.add (themed ("AnalogDev_Button", theme), 150, 50, theme, [theme, &f] (auto& g, Area a) { paint::analogDevButton (g, a, theme, f); });
    }

    // The same painter draws both spring-button states, with the bool selecting showing.
    c.add ("SpringButton_Hiding.png", 75, 75, Theme::light, [] (auto& g, Area a) { paint::springButton (g, a, false); });
    c.add ("SpringButton_Showing.png", 75, 75, Theme::light, [] (auto& g, Area a) { paint::springButton (g, a, true); });

    // Cyan power buttons are marked light and purple ones dark. The empty hole behind them is a
    // single shared light entry.
    c.add ("PowerCyan_Off.png", 48, 48, Theme::light, [] (auto& g, Area a) { paint::powerButton (g, a, accent::cyan, false); });
    c.add ("PowerCyan_On.png", 48, 48, Theme::light, [] (auto& g, Area a) { paint::powerButton (g, a, accent::cyan, true); });
    c.add ("PowerPurple_Off.png", 48, 48, Theme::dark, [] (auto& g, Area a) { paint::powerButton (g, a, accent::purple, false); });
    c.add ("PowerPurple_On.png", 48, 48, Theme::dark, [] (auto& g, Area a) { paint::powerButton (g, a, accent::purple, true); });
    c.add ("PowerHole.png", 48, 48, Theme::light, [] (auto& g, Area a) { paint::powerHole (g, a); });
    c.add ("Stomp_Button.png", 116, 113, Theme::light, [] (auto& g, Area a) { paint::stompButton (g, a); });
}

// Adds the matrix pads, tap-tempo pads, LCD plates, fader caps and waveform screens.
void addPadsAndDisplays (Catalogue& c, const ArtFonts& f)
{
    using paint::PadFace;
    // PadFace picks the off, lit or inverted look. darkRubber is true exactly for the dark-theme
    // entries and selects the darker rubber in matrixPad.
    const struct
    {
        const char* name;
        PadFace face;
        Colour colour;
        bool darkRubber;
        Theme theme;
    } pads[] = {
        { "Pad_Base.png", PadFace::off, accent::cyan, false, Theme::light },
        { "Pad_Cyan.png", PadFace::lit, accent::cyan, false, Theme::light },
        { "Pad_CyanInvert.png", PadFace::inverted, accent::cyan, false, Theme::light },
        { "Pad_Gold.png", PadFace::lit, accent::gold, false, Theme::light },
        { "Pad_Red.png", PadFace::lit, accent::red, false, Theme::light },
        { "Pad_Base_Dark.png", PadFace::off, accent::purple, true, Theme::dark },
        { "Pad_Green.png", PadFace::lit, accent::green, true, Theme::dark },
        { "Pad_Purple.png", PadFace::lit, accent::purple, true, Theme::dark },
        { "Pad_PurpleInvert.png", PadFace::inverted, accent::purple, true, Theme::dark },
    };

    for (const auto& pad : pads)
        c.add (pad.name, 39, 39, pad.theme, [face = pad.face, col = pad.colour, dark = pad.darkRubber] (auto& g, Area a) {
            paint::matrixPad (g, a, face, col, dark);
        });

    // Size is stored per entry because the orange-denim pressed and resting images differ (141x161
    // and 145x166), while the others are all 150x170.
    const struct
    {
        const char* name;
        int w, h;
        Colour colour;
        bool pressed;
        Theme theme;
    } tapPads[] = {
        { "TTPad_Action_Cyan.png", 150, 170, accent::cyan, true, Theme::light },
        { "TTPad_Rest_Cyan.png", 150, 170, accent::cyan, false, Theme::light },
        { "TTPad_Action_Purple.png", 150, 170, accent::purple, true, Theme::dark },
        { "TTPad_Rest_Purple.png", 150, 170, accent::purple, false, Theme::dark },
        { "TTPad_Action_OrangeDenim.png", 141, 161, accent::denimOrange, true, Theme::orangeDenim },
        { "TTPad_Rest_OrangeDenim.png", 145, 166, accent::denimOrange, false, Theme::orangeDenim },
    };

    // theme is captured along with the colour because tapTempoPad uses it to choose the rubber
    // colour and whether to stitch.
    for (const auto& pad : tapPads)
        c.add (pad.name, pad.w, pad.h, pad.theme, [col = pad.colour, pressed = pad.pressed, theme = pad.theme, &f] (auto& g, Area a) {
            paint::tapTempoPad (g, a, col, pressed, theme, f);
        });

    // Both LCD sizes, 82x36 and 35x35, use the same lcdPlate painter for each theme. They differ
    // only in file name and canvas size.
    for (const auto theme : allThemes)
    {
        c.add (themed ("LCD_ChannelName", theme), 82, 36, theme, [theme] (auto& g, Area a) { paint::lcdPlate (g, a, theme); });
        c.add (themed ("LCD_TapNumber", theme), 35, 35, theme, [theme] (auto& g, Area a) { paint::lcdPlate (g, a, theme); });
    }

    // The theme passed here lets faderCap pick its base colour. Only orange denim gets the lighter
    // body.
    c.add ("Fader_Cyan.png", 69, 46, Theme::light, [] (auto& g, Area a) { paint::faderCap (g, a, accent::cyan, Theme::light); });
    c.add ("Fader_Purple.png", 69, 46, Theme::dark, [] (auto& g, Area a) { paint::faderCap (g, a, accent::purple, Theme::dark); });
    c.add ("Fader_OrangeDenim.png", 69, 46, Theme::orangeDenim,
           [] (auto& g, Area a) { paint::faderCap (g, a, accent::denimOrange, Theme::orangeDenim); });

    // The bool selects the triangle wave over the sine wave. Both images are light-theme only.
    c.add ("Sinewave01.png", 161, 69, Theme::light, [] (auto& g, Area a) { paint::waveDisplay (g, a, false); });
    c.add ("Trianglewave01.png", 161, 69, Theme::light, [] (auto& g, Area a) { paint::waveDisplay (g, a, true); });
}

// Adds the top-bar switch and buttons, all marked light.
void addTopBar (Catalogue& c, const ArtFonts& f)
{
    using paint::TopIcon;
    c.add ("Switch_Off.png", 65, 50, Theme::light, [&f] (auto& g, Area a) { paint::powerSwitch (g, a, false, f); });
    c.add ("Switch_On.png", 65, 50, Theme::light, [&f] (auto& g, Area a) { paint::powerSwitch (g, a, true, f); });

    // Only width varies between top-bar buttons. Height is fixed at 50 in the loop below.
    const struct
    {
        const char* name;
        int width;
        TopIcon icon;
    } buttons[] = {
        { "UndoButton.png", 62, TopIcon::undo },           { "RedoButton.png", 62, TopIcon::redo },
        { "PrevPresetButton.png", 36, TopIcon::previous }, { "NextPresetButton.png", 36, TopIcon::next },
        { "SelectPresetButton.png", 35, TopIcon::presetList }, { "SavePresetButton.png", 60, TopIcon::save },
        { "LockMenuButton.png", 60, TopIcon::lock },       { "ABSelectButton.png", 63, TopIcon::abSwitch },
        { "AnalogProfileButton.png", 75, TopIcon::analogProfile }, { "MainMenuButton.png", 75, TopIcon::gear },
    };

    // Each entry gives a light-theme image of its own width by 50 px, painted with the icon it
    // names.
    for (const auto& button : buttons)
        c.add (button.name, button.width, 50, Theme::light, [icon = button.icon, &f] (auto& g, Area a) { paint::topBarButton (g, a, icon, f); });
}
} // namespace

// The call order fixes the order of the returned entries. fonts must outlive every painter in the
// result, since many lambdas hold it by reference.
std::vector<ArtImage> makeCatalogue (const ArtFonts& fonts)
{
    Catalogue c;
    addBackgrounds (c, fonts);
    addKnobs (c);
    addLights (c);
    addButtons (c, fonts);
    addPadsAndDisplays (c, fonts);
    addTopBar (c, fonts);
    // An explicit move is needed because c.images is a member, not a local, so the return would
    // otherwise copy every entry and its std::function.
    return std::move (c.images);
}
} // namespace art
