/*
 * Checks the theme and embedded-resource layer from outside. A constexpr table lists every
 * embedded file in the order the resource module must hold it, with each image's pixel size, and
 * carriedResources() trims it to what this build embeds. Tests set the process-wide colour theme,
 * ask resolveThemedImageName, getThemedImage or loadEmbeddedImage for names, and compare the
 * results against that table, so its order and sizes are the contract. The ThemeTest fixture
 * resets the theme and image cache around each test because both persist between tests. The
 * typeface tests use no fixture and check that embedded faces are shared, survive a release and
 * have a default fallback.
 */
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace kesui
{
namespace
{
// One row of the expected resource table: the source file name and, for images, the pixel size the
// decoded image must have.
struct ListedResource
{
    // The file name as written before embedding; resourceNameOf turns it into the identifier the
    // resource module uses.
    const char* fileName;
    // Tests treat a width of 0 as "not an image": decoding must fail, and theme resolution is
    // skipped for it.
    int width, height; // 0 for the fonts
};

// The resources in the order the module must list them, with the pixel size of every image.
constexpr ListedResource listedResources[] = {
    { "ChStripUI_BG.png", 1651, 205 },
    { "MainUI_BG.png", 1651, 630 },
    { "MatrixUI_BG.png", 1651, 978 },
    { "Pedal_BG.png", 662, 1056 },
    { "Pedal_BG_Chorus.png", 662, 1056 },
    { "Pedal_BG_Mod.png", 662, 1056 },
    { "Pedal_BG_Tremolo.png", 662, 1056 },
    { "Pedal_BG_Vibrato.png", 662, 1056 },
    { "Exit_SelectorButton.png", 75, 42 },
    { "ResetButton_Cyan.png", 35, 35 },
    { "ResetButton_Gold.png", 35, 35 },
    { "Pedal_Knob.png", 146, 146 },
    { "Stomp_Button.png", 116, 113 },
    { "Sinewave01.png", 161, 69 },
    { "Trianglewave01.png", 161, 69 },
    { "MeterGlass.png", 631, 166 },
    { "1_OuterKnob_Gold.png", 158, 158 },
    { "2_InnerKnob_Cyan.png", 158, 158 },
    { "3_KnobCap_STATIC_Cyan.png", 158, 158 },
    { "1_OuterKnob_Cyan.png", 158, 158 },
    { "2_InnerKnob_Gold.png", 158, 158 },
    { "3_KnobCap_STATIC_Gold.png", 158, 158 },
    { "InputGainKnob_Gold.png", 164, 164 },
    { "OutputGainKnob_Cyan.png", 164, 164 },
    { "2_LED_Charcoal_Off.png", 30, 30 },
    { "2_LED_Blue_On.png", 30, 30 },
    { "2_LED_Green2_On.png", 30, 30 },
    { "2_LED_Orange_On.png", 30, 30 },
    { "2_LED_Peach_On.png", 30, 30 },
    { "2_LED_Purple2_On.png", 30, 30 },
    { "2_LED_Yellow_On.png", 30, 30 },
    { "2_LED_Violet_On.png", 30, 29 },
    { "2_LED_Pink_On.png", 30, 29 },
    { "2_LED_RoyalBlue_On.png", 30, 29 },
    { "2_LED_Maize_On.png", 30, 29 },
    { "2_LED_Pussy_On.png", 30, 29 },
    { "2_LED_Turquoise_On.png", 30, 29 },
    { "2_LED_Lime_On.png", 30, 29 },
    { "2_LED_Spearmint_On.png", 30, 29 },
    { "1_LED_Off_Cyan.png", 32, 32 },
    { "2_LED_On_Cyan.png", 32, 32 },
    { "1_LED_Off_Gold.png", 32, 32 },
    { "2_LED_On_Gold.png", 32, 32 },
    { "1_LED_Red_Off.png", 33, 33 },
    { "2_LED_Red_On.png", 33, 33 },
    { "2_LED_White_Off.png", 33, 33 },
    { "2_LED_White_On.png", 33, 33 },
    { "1_MeterBar_Off_Cyan.png", 39, 5 },
    { "2_MeterBar_On_Cyan.png", 39, 5 },
    { "1_MeterBar_Off_Gold.png", 39, 5 },
    { "2_MeterBar_On_Gold.png", 39, 5 },
    { "1_MeterBar_Off_Red.png", 39, 5 },
    { "2_MeterBar_On_Red.png", 39, 5 },
    { "SpringButton_Hiding.png", 75, 75 },
    { "SpringButton_Showing.png", 75, 75 },
    { "KillPad.png", 150, 50 },
    { "Reset_Button.png", 38, 36 },
    { "AnalogDev_Button.png", 150, 50 },
    { "SelectorButton.png", 75, 42 },
    { "MeterSource_Button_Cyan.png", 35, 35 },
    { "PowerCyan_Off.png", 48, 48 },
    { "PowerCyan_On.png", 48, 48 },
    { "PowerHole.png", 48, 48 },
    { "MatrixLEDCyan_Off.png", 20, 20 },
    { "MatrixLEDCyan_On.png", 20, 20 },
    { "MatrixLEDGold_Off.png", 20, 20 },
    { "MatrixLEDGold_On.png", 20, 20 },
    { "MatrixLEDRed_Off.png", 20, 20 },
    { "MatrixLEDRed_On.png", 20, 20 },
    { "LCD_ChannelName.png", 82, 36 },
    { "LCD_TapNumber.png", 35, 35 },
    { "1_KnobSticker_Cyan.png", 39, 39 },
    { "1_KnobSticker_CyanMaster.png", 39, 39 },
    { "1_KnobSticker_Gold.png", 39, 39 },
    { "1_KnobSticker_GoldMaster.png", 39, 39 },
    { "2_KnobShell.png", 39, 39 },
    { "Pad_Base.png", 39, 39 },
    { "Pad_Cyan.png", 39, 39 },
    { "Pad_CyanInvert.png", 39, 39 },
    { "Pad_Gold.png", 39, 39 },
    { "Pad_Red.png", 39, 39 },
    { "TTPad_Action_Cyan.png", 150, 170 },
    { "TTPad_Rest_Cyan.png", 150, 170 },
    { "Backdrop.png", 1001, 690 },
    { "JogWheel.png", 210, 210 },
    { "RepeatKnob.png", 100, 100 },
    { "Switch_Off.png", 65, 50 },
    { "Switch_On.png", 65, 50 },
    { "UndoButton.png", 62, 50 },
    { "RedoButton.png", 62, 50 },
    { "PrevPresetButton.png", 36, 50 },
    { "NextPresetButton.png", 36, 50 },
    { "SelectPresetButton.png", 35, 50 },
    { "SavePresetButton.png", 60, 50 },
    { "LockMenuButton.png", 60, 50 },
    { "ABSelectButton.png", 63, 50 },
    { "AnalogProfileButton.png", 75, 50 },
    { "MainMenuButton.png", 75, 50 },
    { "ChStripUI_BG_Dark.png", 1651, 205 },
    { "MainUI_BG_Dark.png", 1651, 630 },
    { "MatrixUI_BG_Dark.png", 1651, 978 },
    { "AnalogDev_Button_Dark.png", 150, 50 },
    { "ResetButton_Green.png", 35, 35 },
    { "ResetButton_Purple.png", 35, 35 },
    { "1_OuterKnob_Green.png", 158, 158 },
    { "2_InnerKnob_Purple.png", 158, 158 },
    { "3_KnobCap_STATIC_Purple.png", 158, 158 },
    { "1_OuterKnob_Purple.png", 158, 158 },
    { "2_InnerKnob_Green.png", 158, 158 },
    { "3_KnobCap_STATIC_Green.png", 158, 158 },
    { "1_MeterBar_Off_Green.png", 39, 5 },
    { "2_MeterBar_On_Green.png", 39, 5 },
    { "InputGainKnob_Green.png", 164, 164 },
    { "OutputGainKnob_Purple.png", 164, 164 },
    { "1_LED_Off_Green.png", 32, 32 },
    { "2_LED_On_Green.png", 32, 32 },
    { "1_LED_Off_Purple.png", 32, 32 },
    { "2_LED_On_Purple.png", 32, 32 },
    { "KillPad_Dark.png", 150, 50 },
    { "Reset_Button_Dark.png", 38, 36 },
    { "MeterSource_Button_Green.png", 35, 35 },
    { "PowerPurple_Off.png", 48, 48 },
    { "PowerPurple_On.png", 48, 48 },
    { "1_MatrixLEDGreen_Off.png", 20, 20 },
    { "1_MatrixLEDGreen_On.png", 20, 20 },
    { "1_MatrixLEDPurple_Off.png", 20, 20 },
    { "1_MatrixLEDPurple_On.png", 20, 20 },
    { "1_MatrixLEDSocket_Dark.png", 20, 20 },
    { "LCD_ChannelName_Dark.png", 82, 36 },
    { "LCD_TapNumber_Dark.png", 35, 35 },
    { "1_KnobSticker_Green.png", 39, 39 },
    { "1_KnobSticker_GreenMaster.png", 39, 39 },
    { "1_KnobSticker_Purple.png", 39, 39 },
    { "1_KnobSticker_PurpleMaster.png", 39, 39 },
    { "Pad_Base_Dark.png", 39, 39 },
    { "Pad_Green.png", 39, 39 },
    { "Pad_Purple.png", 39, 39 },
    { "Pad_PurpleInvert.png", 39, 39 },
    { "TTPad_Action_Purple.png", 150, 170 },
    { "TTPad_Rest_Purple.png", 150, 170 },
    { "Backdrop_Dark.png", 1001, 690 },
    { "RepeatKnob_Dark.png", 100, 100 },
    { "1_KnobSticker_Gold_OrangeDenim.png", 39, 39 },
    { "1_OuterKnob_Gold_OrangeDenim.png", 158, 158 },
    { "2_InnerKnob_Gold_OrangeDenim.png", 158, 158 },
    { "3_KnobCap_STATIC_Gold_OrangeDenim.png", 158, 158 },
    { "AnalogDev_Button_OrangeDenim.png", 150, 50 },
    { "ChStripUI_BG_OrangeDenim.png", 1651, 205 },
    { "Fader_OrangeDenim.png", 69, 46 },
    { "InputGainKnob_Gold_OrangeDenim.png", 164, 164 },
    { "KillPad_OrangeDenim.png", 146, 50 },
    { "LCD_ChannelName_OrangeDenim.png", 82, 36 },
    { "LCD_TapNumber_OrangeDenim.png", 35, 35 },
    { "MainUI_BG_OrangeDenim.png", 1651, 630 },
    { "MatrixUI_BG_OrangeDenim.png", 1651, 978 },
    { "RepeatKnob_OrangeDenim.png", 100, 100 },
    { "ResetButton_Cyan_OrangeDenim.png", 35, 35 },
    { "ResetButton_Gold_OrangeDenim.png", 35, 35 },
    { "TTPad_Action_OrangeDenim.png", 141, 161 },
    { "TTPad_Rest_OrangeDenim.png", 145, 166 },
    { "Arcade_Font.ttf", 0, 0 },
    { "KES_Mascot_Badge.png", 846, 846 },
    { "Fader_Cyan.png", 69, 46 },
    { "Fader_Purple.png", 69, 46 },
    { "Timer_Font.ttf", 0, 0 },
};

// Maps a file name to its embedded identifier by replacing dots with underscores and prefixing an
// underscore when the result starts with a digit. For example "MainUI_BG.png" becomes
// "MainUI_BG_png" and "1_OuterKnob_Gold.png" becomes "_1_OuterKnob_Gold_png".
juce::String resourceNameOf (const juce::String& fileName)
{
    const auto name = fileName.replaceCharacter ('.', '_');
    // Only the first character is tested, so a name with a digit later on, such as
    // "Sinewave01_png", gets no prefix.
    return juce::CharacterFunctions::isDigit (name[0]) ? "_" + name : name;
}

// The AAX module's chorus-only pedal has no per-effect bodies and no wave window.
constexpr std::array vst3OnlyResources { "Pedal_BG_Chorus.png", "Pedal_BG_Mod.png",    "Pedal_BG_Tremolo.png",
                                         "Pedal_BG_Vibrato.png", "Sinewave01.png", "Trianglewave01.png" };

// Tells whether a file name is in vst3OnlyResources, using exact, case-sensitive string equality.
bool isVst3Only (const char* fileName)
{
    return std::any_of (vst3OnlyResources.begin(), vst3OnlyResources.end(),
                        [&] (const char* name) { return juce::String (name) == fileName; });
}

/** The listed resources this build embeds, in their order. */
std::vector<ListedResource> carriedResources()
{
    // Keeps the table's order, because ListHoldsEveryResourceInOrder compares entries by index
    // against the module's list.
    std::vector<ListedResource> carried;
    for (const auto& resource : listedResources)
        if (! (OMBREL_AAX_REVISION && isVst3Only (resource.fileName)))
            carried.push_back (resource);
    // When OMBREL_AAX_REVISION is zero, every listed entry is kept; otherwise the six entries in
    // vst3OnlyResources are dropped.
    return carried;
}

// Built once at static initialisation; findListed hands out pointers into this vector, so they
// stay valid for the whole run.
const std::vector<ListedResource> carried = carriedResources();

// Linear search of the carried entries by exact, case-sensitive name. It returns nullptr when the
// name is not embedded in this build, which EveryImageNameResolvesInEveryTheme reports as a
// missing substitute.
const ListedResource* findListed (const juce::String& fileName)
{
    for (const auto& resource : carried)
        if (fileName == resource.fileName)
            return &resource;

    return nullptr;
}

// The three themes EveryImageNameResolvesInEveryTheme walks through.
constexpr std::array themes { ColourTheme::light, ColourTheme::dark, ColourTheme::orangeDenim };

/** Every test starts and ends in Light with an empty cache: theme and cache are process-wide. */
class ThemeTest : public ::testing::Test
{
protected:
    // Resetting here as well as in TearDown protects fixture tests from a theme left behind by the
    // plain TEST cases, which do no reset.
    void SetUp() override { reset(); }
    // Resetting on the way out too means a test that stops at a failed ASSERT still hands the next
    // test Light with an empty cache.
    void TearDown() override { reset(); }

    // Sets the theme before clearing the cache, so the cache ends empty whatever the theme change
    // left in it.
    static void reset()
    {
        setColourTheme (ColourTheme::light);
        clearThemedImageCache();
    }
};

using ThemeNameTest = ThemeTest;
using ThemedImageCacheTest = ThemeTest;
using EmbeddedResourceTest = ThemeTest;
} // namespace

// imageFileNameOnly must cut at whichever separator comes last, in paths that mix '/' and '\\'. A
// trailing separator or an empty input gives an empty name.
TEST (ImageFileNameOnly, KeepsWhatFollowsTheLastSlashOrBackslash)
{
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        { "MainUI_BG.png", "MainUI_BG.png" },
        { "skins/dark/MainUI_BG.png", "MainUI_BG.png" },
        { "C:\\skins\\MainUI_BG.png", "MainUI_BG.png" },
        { "a/b\\c/MainUI_BG.png", "MainUI_BG.png" },
        { "a\\b/c\\MainUI_BG.png", "MainUI_BG.png" },
        { "folder/", "" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (imageFileNameOnly (c.path), juce::String (c.expected)) << c.path;
}

// The Light theme returns the request unchanged, case included. Dark and OrangeDenim strip the
// path and match their table case-insensitively, returning the table's spelling. Names with no
// entry (JogWheel in Dark), resource-style names such as "MainUI_BG_png", and theme values outside
// the known ones (7, -1) pass through unchanged. Some tables swap names, for example Pad_Purple
// and Pad_Cyan in Dark.
TEST_F (ThemeNameTest, ResolvesThroughTheCurrentThemesTable)
{
    const struct
    {
        int theme;
        const char* requested;
        const char* expected;
    } cases[] = {
        { ColourTheme::light, "MainUI_BG.png", "MainUI_BG.png" },
        { ColourTheme::light, "mainui_bg.PNG", "mainui_bg.PNG" },
        { ColourTheme::dark, "MainUI_BG.png", "MainUI_BG_Dark.png" },
        { ColourTheme::dark, "mAINui_bg.png", "MainUI_BG_Dark.png" },
        { ColourTheme::dark, "skins\\any/where\\MainUI_BG.png", "MainUI_BG_Dark.png" },
        { ColourTheme::dark, "Pad_Purple.png", "Pad_Cyan.png" },
        { ColourTheme::dark, "Pad_Cyan.png", "Pad_Purple.png" },
        { ColourTheme::dark, "MatrixLEDGold_On.png", "1_MatrixLEDGreen_On.png" },
        { ColourTheme::dark, "RepeatKnob.png", "RepeatKnob_Dark.png" },
        { ColourTheme::dark, "JogWheel.png", "JogWheel.png" },
        { ColourTheme::dark, "MainUI_BG_png", "MainUI_BG_png" },
        { ColourTheme::orangeDenim, "MainUI_BG.png", "MainUI_BG_OrangeDenim.png" },
        { ColourTheme::orangeDenim, "MeterSource_Button_Cyan.png", "ResetButton_Gold_OrangeDenim.png" },
        { ColourTheme::orangeDenim, "1_OuterKnob_Gold.png", "1_OuterKnob_Gold_OrangeDenim.png" },
        { ColourTheme::orangeDenim, "1_OuterKnob_Cyan.png", "1_OuterKnob_Cyan.png" },
        { ColourTheme::orangeDenim, "Pad_Cyan.png", "Pad_Cyan.png" },
        { 7, "MainUI_BG.png", "MainUI_BG.png" },
        { -1, "Pad_Cyan.png", "Pad_Cyan.png" },
    };

    for (const auto& c : cases)
    {
        // The theme changes inside the loop, so each row sees only its own theme; the fixture
        // restores Light afterwards.
        setColourTheme (c.theme);
        EXPECT_EQ (resolveThemedImageName (c.requested), juce::String (c.expected)) << c.theme << " " << c.requested;
    }
}

// applyThemeImageSubstitution looks up the whole string, so a path prefix makes it miss.
// resolveThemedImageName, by contrast, strips the path before the lookup.
TEST_F (ThemeNameTest, SubstitutionAloneLeavesPathsAlone)
{
    setColourTheme (ColourTheme::dark);
    EXPECT_EQ (applyThemeImageSubstitution ("KillPad.png"), "KillPad_Dark.png");
    EXPECT_EQ (applyThemeImageSubstitution ("skins/KillPad.png"), "skins/KillPad.png");
}

// The version is read at the start rather than assumed, because the fixture's own setColourTheme
// calls may already have moved it. Setting the current theme again, Light here or a second Dark,
// must not count.
TEST_F (ThemeNameTest, CounterMovesOncePerActualChange)
{
    const auto start = getColourThemeVersion();

    setColourTheme (ColourTheme::light);
    EXPECT_EQ (getColourThemeVersion(), start);

    setColourTheme (ColourTheme::dark);
    setColourTheme (ColourTheme::dark);
    EXPECT_EQ (getColourTheme(), ColourTheme::dark);
    EXPECT_EQ (getColourThemeVersion(), start + 1);

    setColourTheme (ColourTheme::light);
    EXPECT_EQ (getColourThemeVersion(), start + 2);
}

// Repeated requests for one name, through the const char* and the juce::String overloads, must
// return the same pixel data. A null or empty request returns an invalid image and leaves the
// cached entry in place. Only clearing forces a fresh decode with new pixel data.
TEST_F (ThemedImageCacheTest, SharesOneDecodePerNameUntilCleared)
{
    const auto first = getThemedImage ("SelectorButton.png");
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (getThemedImage (juce::String ("SelectorButton.png")).getPixelData(), first.getPixelData());

    // The cast selects the const char* overload, so the null-pointer path is what gets tested.
    EXPECT_FALSE (getThemedImage (static_cast<const char*> (nullptr)).isValid());
    EXPECT_FALSE (getThemedImage ("").isValid());
    EXPECT_EQ (getThemedImage ("SelectorButton.png").getPixelData(), first.getPixelData());

    clearThemedImageCache();
    const auto second = getThemedImage ("SelectorButton.png");
    EXPECT_NE (second.getPixelData(), first.getPixelData());
}

// An image taken from the cache keeps its pixels after the cache is cleared and the theme changes.
// The sample point (800, 300) lies inside the 1651 x 630 background.
TEST_F (ThemedImageCacheTest, HeldImageOutlivesClearAndThemeChange)
{
    auto held = getThemedImage ("MainUI_BG.png");
    ASSERT_TRUE (held.isValid());
    const auto colour = held.getPixelAt (800, 300);

    setColourTheme (ColourTheme::dark);
    clearThemedImageCache();

    EXPECT_TRUE (held.isValid());
    EXPECT_EQ (held.getWidth(), 1651);
    EXPECT_EQ (held.getPixelAt (800, 300), colour);

    juce::Image canvas (juce::Image::ARGB, 100, 40, true);
    juce::Graphics g (canvas);
    // Scaling the held image into a 100 x 40 canvas and finding a non-transparent centre shows
    // that its pixel data still draws.
    g.drawImage (held, canvas.getBounds().toFloat());
    EXPECT_NE (canvas.getPixelAt (50, 20).getAlpha(), 0);

    // The theme changed, so the next request is the Dark background, not the held one.
    EXPECT_NE (getThemedImage ("MainUI_BG.png").getPixelAt (800, 300), colour);
}

// BinaryData::getNamedResource matches identifiers exactly, so the digit-leading name without its
// underscore prefix and the lower-cased name both fail there. getThemedImage must still find each
// one, checked by the ring's 158 px width and the background's 630 px height.
TEST_F (ThemedImageCacheTest, FindsDigitLeadingAndMiscasedNamesOnlyThroughTheScan)
{
    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("1_OuterKnob_Gold_png", size), nullptr);
    EXPECT_EQ (BinaryData::getNamedResource ("mainui_bg_png", size), nullptr);

    const auto ring = getThemedImage ("1_OuterKnob_Gold.png");
    ASSERT_TRUE (ring.isValid());
    EXPECT_EQ (ring.getWidth(), 158);

    const auto background = getThemedImage ("mainui_bg.png");
    ASSERT_TRUE (background.isValid());
    EXPECT_EQ (background.getHeight(), 630);
}

// A request already in resource form ("MainUI_BG_png") passes through the theme tables unchanged.
// Under Dark it therefore still gives the Light pixels, while the file-name form gives the Dark
// background.
TEST_F (ThemedImageCacheTest, ResourceNamesBypassTheThemeTables)
{
    const auto light = loadEmbeddedImage ("MainUI_BG_png");
    ASSERT_TRUE (light.isValid());

    setColourTheme (ColourTheme::dark);
    const auto asked = getThemedImage ("MainUI_BG_png");
    ASSERT_TRUE (asked.isValid());
    EXPECT_EQ (asked.getPixelAt (800, 300), light.getPixelAt (800, 300));
    EXPECT_NE (getThemedImage ("MainUI_BG.png").getPixelAt (800, 300), light.getPixelAt (800, 300));
}

// Asking twice checks that a failed lookup stays invalid on a repeat. A font resource exists but
// does not decode, so its image must also be invalid.
TEST_F (ThemedImageCacheTest, UnknownNamesGiveNullImagesAndAreNotRemembered)
{
    EXPECT_FALSE (getThemedImage ("NoSuchImage.png").isValid());
    EXPECT_FALSE (getThemedImage ("NoSuchImage.png").isValid());
    EXPECT_FALSE (getThemedImage ("Arcade_Font.ttf").isValid()); // a resource, but not an image
}

// The module's list must match the carried table entry for entry after resourceNameOf. A null or
// empty lookup must return nullptr and set size to 0.
TEST_F (EmbeddedResourceTest, ListHoldsEveryResourceInOrder)
{
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) carried.size());

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        EXPECT_EQ (juce::String (BinaryData::namedResourceList[i]), resourceNameOf (carried[(size_t) i].fileName)) << i;

    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (BinaryData::getNamedResource ("", size), nullptr);
    EXPECT_EQ (size, 0);
}

// Entries with width 0 are the fonts and must not decode. Every other entry must decode at its
// listed size. Null and unknown identifiers give invalid images.
TEST_F (EmbeddedResourceTest, EveryImageDecodesAtItsSize)
{
    for (const auto& resource : carried)
    {
        const auto image = loadEmbeddedImage (resourceNameOf (resource.fileName).toRawUTF8());

        if (resource.width == 0)
        {
            EXPECT_FALSE (image.isValid()) << resource.fileName;
            continue;
        }

        ASSERT_TRUE (image.isValid()) << resource.fileName;
        EXPECT_EQ (image.getWidth(), resource.width) << resource.fileName;
        EXPECT_EQ (image.getHeight(), resource.height) << resource.fileName;
    }

    EXPECT_FALSE (loadEmbeddedImage (nullptr).isValid());
    EXPECT_FALSE (loadEmbeddedImage ("NoSuchResource_png").isValid());
}

// Each VST3-only file must be embedded, and reachable through getThemedImage, exactly when
// OMBREL_AAX_REVISION is false.
TEST_F (EmbeddedResourceTest, OnlyTheVst3ModuleCarriesThePerEffectPedalAndWaveImages)
{
    for (const auto* fileName : vst3OnlyResources)
    {
        int size = 0;
        const bool embedded = BinaryData::getNamedResource (resourceNameOf (fileName).toRawUTF8(), size) != nullptr;
        EXPECT_EQ (embedded, ! OMBREL_AAX_REVISION) << fileName;
        EXPECT_EQ (getThemedImage (fileName).isValid(), ! OMBREL_AAX_REVISION) << fileName;
    }
}

// For each theme and each carried image, the resolved name must itself be carried, and the themed
// image must have the substitute's listed size rather than the requested one's. For example, in
// OrangeDenim "MeterSource_Button_Cyan.png" is drawn as "ResetButton_Gold_OrangeDenim.png", listed
// at 35 x 35. ASSERT_NE stops the whole test at the first unresolved name.
TEST_F (EmbeddedResourceTest, EveryImageNameResolvesInEveryTheme)
{
    for (const auto theme : themes)
    {
        setColourTheme (theme);

        for (const auto& resource : carried)
        {
            if (resource.width == 0)
                continue;

            const auto* drawn = findListed (resolveThemedImageName (resource.fileName));
            ASSERT_NE (drawn, nullptr) << theme << " " << resource.fileName << " has no listed substitute";

            const auto image = getThemedImage (resource.fileName);
            ASSERT_TRUE (image.isValid()) << theme << " " << resource.fileName;
            EXPECT_EQ (image.getWidth(), drawn->width) << theme << " " << resource.fileName;
            EXPECT_EQ (image.getHeight(), drawn->height) << theme << " " << resource.fileName;
        }
    }
}

// Checks, at fixed pixels, pixel properties that interacting controls depend on. An alpha of 15 or
// less counts as transparent.
TEST_F (EmbeddedResourceTest, ImagesFollowTheRulesTheWidgetsRelyOn)
{
    // Rotating layers are transparent outside their round body and keep the pointer on top.
    for (const auto* name : { "1_OuterKnob_Gold.png", "2_InnerKnob_Cyan.png", "InputGainKnob_Gold.png", "RepeatKnob.png",
                              "JogWheel.png", "Pedal_Knob.png", "1_KnobSticker_Cyan.png" })
    {
        const auto image = loadEmbeddedImage (resourceNameOf (name).toRawUTF8());
        ASSERT_TRUE (image.isValid()) << name;
        EXPECT_LE (image.getPixelAt (0, 0).getAlpha(), 15) << name;
        EXPECT_LE (image.getPixelAt (image.getWidth() - 1, image.getHeight() - 1).getAlpha(), 15) << name;
    }

    // Clicks in the middle of the outer ring fall through to the inner knob.
    const auto ring = loadEmbeddedImage ("_1_OuterKnob_Gold_png");
    // The ring is 158 px square, so (79, 79) is its centre. It must be transparent there and 48 px
    // to the right, and opaque 65 px to the right.
    EXPECT_LE (ring.getPixelAt (79, 79).getAlpha(), 15);
    EXPECT_LE (ring.getPixelAt (79 + 48, 79).getAlpha(), 15);
    EXPECT_GT (ring.getPixelAt (79 + 65, 79).getAlpha(), 15);

    // Backgrounds are opaque everywhere.
    const auto background = loadEmbeddedImage ("MainUI_BG_Dark_png");
    // (1650, 629) is the last pixel of the 1651 x 630 Dark background, so the check covers both
    // opposite corners.
    EXPECT_EQ (background.getPixelAt (0, 0).getAlpha(), 255);
    EXPECT_EQ (background.getPixelAt (1650, 629).getAlpha(), 255);

    // An On image is clearly brighter than its Off partner.
    const auto brightness = [] (const char* resource) {
        // Averages brightness weighted by alpha over every pixel, so transparent areas count as
        // dark and a larger lit area raises the score.
        const auto image = loadEmbeddedImage (resource);
        double sum = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                sum += c.getBrightness() * c.getFloatAlpha();
            }
        return sum / (image.getWidth() * image.getHeight());
    };

    // Each pair is given as resource identifiers (Off, On). Digit-leading names carry the
    // underscore prefix that resourceNameOf adds.
    const std::pair<const char*, const char*> pairs[] = {
        { "_1_LED_Off_Cyan_png", "_2_LED_On_Cyan_png" },        { "_1_LED_Red_Off_png", "_2_LED_Red_On_png" },
        { "_2_LED_White_Off_png", "_2_LED_White_On_png" },      { "_1_MeterBar_Off_Gold_png", "_2_MeterBar_On_Gold_png" },
        { "MatrixLEDCyan_Off_png", "MatrixLEDCyan_On_png" },    { "PowerCyan_Off_png", "PowerCyan_On_png" },
        { "Pad_Base_png", "Pad_Cyan_png" },                     { "TTPad_Rest_Cyan_png", "TTPad_Action_Cyan_png" },
        { "SpringButton_Hiding_png", "SpringButton_Showing_png" }, { "Switch_Off_png", "Switch_On_png" },
    };

    // The On image must score more than 1.3 times its Off partner; for example, an Off score of
    // 0.20 needs an On score above 0.26.
    for (const auto& [off, on] : pairs)
        EXPECT_GT (brightness (on), brightness (off) * 1.3) << on;
}

// Repeated getters return the same cached typeface, and the two faces differ. makeTimerFont wraps
// the timer face at the requested height. After releaseEmbeddedTypefaces, a pointer already held
// still works and the getter builds a new face.
TEST (EmbeddedTypefacesTest, LoadShareAndSurviveARelease)
{
    const auto arcade = getArcadeTypeface();
    const auto timer = getTimerTypeface();
    ASSERT_NE (arcade, nullptr);
    ASSERT_NE (timer, nullptr);
    EXPECT_EQ (getArcadeTypeface(), arcade);
    EXPECT_NE (arcade, timer);

    EXPECT_EQ (makeTimerFont (20.0f).getTypefacePtr(), timer);
    EXPECT_FLOAT_EQ (makeTimerFont (20.0f).getHeight(), 20.0f);

    releaseEmbeddedTypefaces();
    EXPECT_FALSE (timer->getName().isEmpty()); // still usable after the release
    EXPECT_NE (getTimerTypeface(), nullptr);
    EXPECT_NE (getTimerTypeface(), timer);
}

// A null typeface must give the default sans-serif font at the requested height. makeArcadeFont
// must use the shared arcade face.
TEST (EmbeddedTypefacesTest, AFaceThatCannotBeMadeGivesTheDefaultFontAtTheHeight)
{
    // What every display font of the editor falls back to when the embedded data is unusable.
    const auto fallback = makeFontOrDefault (nullptr, 17.0f);
    EXPECT_FLOAT_EQ (fallback.getHeight(), 17.0f);
    EXPECT_EQ (fallback.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

    EXPECT_EQ (makeArcadeFont (17.0f).getTypefacePtr(), getArcadeTypeface());
    EXPECT_FLOAT_EQ (makeArcadeFont (17.0f).getHeight(), 17.0f);
}

// Plain Arial maps to the embedded "Liberation Sans" face. Bold Arial gets a different face, and
// "Arial Black" shares the bold one. Faces without a mapping, such as Courier, get nullptr.
// makeArialFont (15.0f, true) must use the bold face, and the width check confirms it measures
// text.
TEST (EmbeddedTypefacesTest, ArialRequestsGetLiberationSans)
{
    const auto regular = getEmbeddedSubstituteTypeface (juce::Font (juce::FontOptions ("Arial", 14.0f, juce::Font::plain)));
    const auto bold = getEmbeddedSubstituteTypeface (juce::Font (juce::FontOptions ("Arial", 20.0f, juce::Font::bold)));
    const auto black = getEmbeddedSubstituteTypeface (juce::Font (juce::FontOptions ("Arial Black", 20.0f, juce::Font::plain)));

    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);
    EXPECT_EQ (regular->getName(), "Liberation Sans");
    EXPECT_NE (regular, bold);
    EXPECT_EQ (black, bold);
    EXPECT_EQ (getEmbeddedSubstituteTypeface (juce::Font (juce::FontOptions ("Courier", 14.0f, juce::Font::plain))), nullptr);

    // Same metrics on every machine: the width comes from the embedded face.
    const auto font = makeArialFont (15.0f, true);
    EXPECT_EQ (font.getTypefacePtr(), bold);
    EXPECT_GT (juce::GlyphArrangement::getStringWidth (font, "Save Preset Failed"), 50.0f);
}
} // namespace kesui
