// ombrel-art: draws the editor's images.
//
//   ombrel-art --list ResourceList.txt --out <dir> [fonts]             every image, one PNG each
//   ombrel-art --list ResourceList.txt --contact-sheets <dir> [fonts]  per colour theme: a sheet of
//                                                                     every image and the editor assembled
//
// fonts: --font-sans, --font-bold, --font-display, --font-timer <ttf>. The list decides which
// images exist; the tool fails when the list and its own catalogue disagree.

#include "Catalogue.h"
#include "Mockup.h"
#include "ui/toolkit/ThemeImageSubstitutions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>
#include <set>

namespace
{
using namespace art;

// Prints the message with the tool's prefix to standard error and returns 1, so callers can
// `return fail (...)` as the exit code.
int fail (const juce::String& message)
{
    std::cerr << "ombrel-art: " << message << std::endl;
    return 1;
}

// Takes the first occurrence of the flag. An absent flag, or a flag that comes last with nothing
// after it, gives an empty string, which `run` treats as not given.
juce::String argumentAfter (const juce::StringArray& args, const char* flag)
{
    const auto index = args.indexOf (flag);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String();
}

juce::Typeface::Ptr loadTypeface (const juce::String& path)
{
    juce::MemoryBlock data;

    // An empty path or an unreadable file gives `nullptr`. `run` rejects a null sans, bold or
    // display face, but lets the timer face stay null.
    if (path.isEmpty() || ! juce::File (path).loadFileAsData (data))
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

/** Renders at twice the size and averages each 2 x 2 block, for clean edges at any scale. */
juce::Image render (const ArtImage& art)
{
    // The image starts cleared and is twice the size. The scale transform lets the painter draw in
    // the image's own units, for example 0 to 64 for a 64 px wide image.
    juce::Image big (juce::Image::ARGB, art.width * 2, art.height * 2, true, juce::SoftwareImageType());
    {
        // The braces end the `Graphics` context before the pixels are read back below.
        juce::Graphics g (big);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        art.paint (g, { 0.0f, 0.0f, (float) art.width, (float) art.height });
    }

    // Opaque art is stored as RGB, so its PNG carries no alpha channel.
    juce::Image out (art.opaque ? juce::Image::RGB : juce::Image::ARGB, art.width, art.height, true, juce::SoftwareImageType());
    const juce::Image::BitmapData src (big, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < art.height; ++y)
    {
        for (int x = 0; x < art.width; ++x)
        {
            // Four 8-bit samples add up to at most 1020, so `uint32_t` cannot overflow.
            uint32_t sum[4] = {};

            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const auto* p = reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (x * 2 + dx, y * 2 + dy));
                    sum[0] += p->getAlpha();
                    sum[1] += p->getRed();
                    sum[2] += p->getGreen();
                    sum[3] += p->getBlue();
                }

            // Adding 2 before dividing by 4 rounds to the nearest value. For example, a sum of 5
            // gives 1 (1.25) and a sum of 6 gives 2 (1.5 rounds up).
            juce::PixelARGB averaged ((juce::uint8) ((sum[0] + 2) / 4), (juce::uint8) ((sum[1] + 2) / 4),
                                      (juce::uint8) ((sum[2] + 2) / 4), (juce::uint8) ((sum[3] + 2) / 4));
            // Forces full alpha so that anti-aliased edges in opaque art do not carry partial
            // alpha into the output.
            if (art.opaque)
                averaged.setAlpha (255);

            dst.setPixelColour (x, y, juce::Colour (averaged));
        }
    }

    return out;
}

// Returns false only when encoding or writing fails. An unchanged file counts as success.
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream png;

    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        return false;

    // Leaving identical files alone keeps the embedding step from rebuilding for nothing.
    if (file.existsAsFile() && file.getSize() == (juce::int64) png.getDataSize())
    {
        juce::MemoryBlock existing;
        // Bytes are compared only when the sizes already match, so a changed size goes straight to
        // the rewrite.
        if (file.loadFileAsData (existing) && existing == png.getMemoryBlock())
            return true;
    }

    return file.replaceWithData (png.getData(), png.getDataSize());
}

/** Renders one image after another: the typefaces behind the lettering are shared and not meant
    to be used from several threads at once. */
std::vector<juce::Image> renderAll (const std::vector<const ArtImage*>& list)
{
    // The results are in list order, so `images[i]` belongs to `list[i]` everywhere below.
    std::vector<juce::Image> images;
    images.reserve (list.size());

    for (const auto* art : list)
        images.push_back (render (*art));

    return images;
}

/** One picture per theme: every image as that theme answers the shared names, followed by that
    theme's images which no substitution reaches, each with its file name. */
juce::Image editorMockup (int themeIndex, const std::vector<const ArtImage*>& list, const std::vector<juce::Image>& images,
                          const ArtFonts& fonts)
{
    // `run` erases each catalogue name once it is matched, so every name in the list is unique and
    // this map is one-to-one.
    std::map<juce::String, size_t> byName;
    for (size_t i = 0; i < list.size(); ++i)
        byName[list[i]->fileName] = i;

    return mockup (
        [&] (const juce::String& requested) {
            // Every name the mockup asks for is first mapped for this theme. A name not in the
            // list gives an empty `Image`. The lambda captures `byName` and `images` by reference,
            // so they only need to live for this call.
            const auto it = byName.find (kesui::substituteThemeImageName (requested, themeIndex));
            return it != byName.end() ? images[it->second] : juce::Image();
        },
        fonts);
}

juce::Image contactSheet (Theme theme, int themeIndex, const std::vector<const ArtImage*>& list,
                          const std::vector<juce::Image>& images, const juce::Image& editor, const ArtFonts& fonts)
{
    std::map<juce::String, size_t> byName;
    for (size_t i = 0; i < list.size(); ++i)
        byName[list[i]->fileName] = i;

    struct Tile
    {
        size_t index;
        juce::String caption;
    };
    std::vector<Tile> tiles;
    std::set<size_t> shown;

    for (size_t i = 0; i < list.size(); ++i)
    {
        // The first pass walks the light-theme images as the base set of names and shows, for each
        // one, what this theme substitutes for it.
        if (list[i]->theme != Theme::light)
            continue;

        const auto name = kesui::substituteThemeImageName (list[i]->fileName, themeIndex);
        const auto it = byName.find (name);
        // If the substituted name is not in the list, the light image itself is shown. `shown`
        // records every index used this way.
        const auto index = it != byName.end() ? it->second : i;
        shown.insert (index);
        // The caption names the substitute and, when it differs from the light name, which light
        // name it stands for.
        tiles.push_back ({ index, name == list[i]->fileName ? name : name + "  (for " + list[i]->fileName + ")" });
    }

    // The second pass adds this theme's images that no substitution reached, so none of them is
    // left off the sheet.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->theme == theme && shown.count (i) == 0)
            tiles.push_back ({ i, list[i]->fileName });

    // Shelf layout: big images get big tiles, small ones are enlarged to be seen.
    constexpr int sheetWidth = 2400, margin = 16, captionHeight = 30;
    struct Placed
    {
        juce::Rectangle<int> cell;
        const Tile* tile;
    };
    std::vector<Placed> placed;

    // The editor is scaled to the full width inside the margins. For example, a 1200 x 600 mockup
    // becomes 600 * 2368 / 1200 = 1184 px high.
    const int editorHeight = juce::roundToInt (editor.getHeight() * (sheetWidth - 2.0 * margin) / editor.getWidth());
    // Tiles start below the 70 px title band and the editor picture.
    int x = margin, y = 70 + editorHeight + margin, rowHeight = 0;

    for (const auto& tile : tiles)
    {
        const auto& image = images[tile.index];
        const bool big = image.getWidth() > 300 || image.getHeight() > 300;
        // Big images are only ever shrunk, to fit 1160 x 460. Small ones are enlarged at most 4
        // times, to fit 170 x 150. For example, a 40 x 40 icon gives min(4, 4.25, 3.75) = 3.75,
        // about 150 px.
        const auto fit = big ? juce::jmin (1.0, juce::jmin (1160.0 / image.getWidth(), 460.0 / image.getHeight()))
                             : juce::jmin (4.0, juce::jmin (170.0 / image.getWidth(), 150.0 / image.getHeight()));
        const int cellW = juce::jmax (big ? 300 : 188, juce::roundToInt (image.getWidth() * fit) + 10);
        // Small cells always have a 150 px image height. The extra 10 is the 5 px inset on each
        // side that is trimmed off again when drawing.
        const int cellH = (big ? juce::roundToInt (image.getHeight() * fit) : 150) + 10 + captionHeight;

        // A cell that would cross the right margin starts a new row below the tallest cell so far.
        // A cell wider than a whole row is still placed alone at the row start.
        if (x + cellW > sheetWidth - margin)
        {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }

        placed.push_back ({ { x, y, cellW, cellH }, &tile });
        x += cellW + margin;
        rowHeight = juce::jmax (rowHeight, cellH);
    }

    // The sheet's height is only known after the layout pass, which is why the tiles are placed
    // before anything is drawn.
    juce::Image sheet (juce::Image::RGB, sheetWidth, y + rowHeight + margin, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202225));
    // This array is indexed by `themeIndex`, so it must keep the same order as the `sheets` table
    // in `run`.
    const char* themeNames[] = { "Light", "Dark", "Orange Denim" };
    g.setColour (juce::Colours::white);
    g.setFont (fonts.boldFont (30.0f));
    g.drawText (juce::String ("Ombrel Delay art - ") + themeNames[themeIndex] + " theme - " + juce::String ((int) tiles.size()) + " images",
                margin, 16, sheetWidth - 2 * margin, 40, juce::Justification::centredLeft);

    g.drawImage (editor, juce::Rectangle<int> (margin, 70, sheetWidth - 2 * margin, editorHeight).toFloat());

    for (const auto& [cell, tile] : placed)
    {
        const auto& image = images[tile->index];
        // The caption strip is cut off and the 5 px inset is removed, which leaves the same box
        // the cell size was computed from.
        const auto imageArea = cell.withTrimmedBottom (captionHeight).reduced (5);

        // A checkerboard shows which pixels are transparent.
        for (int cy = imageArea.getY(); cy < imageArea.getBottom(); cy += 8)
            for (int cx = imageArea.getX(); cx < imageArea.getRight(); cx += 8)
            {
                // The square's colour alternates with the parity of its 8 px grid position. The
                // intersection clips the last row and column of squares to the image area.
                g.setColour (((cx / 8 + cy / 8) % 2 == 0) ? juce::Colour (0xff8f9296) : juce::Colour (0xff6c6f73));
                g.fillRect (juce::Rectangle<int> (cx, cy, 8, 8).getIntersection (imageArea));
            }

        // The image is fitted into its box, never enlarged beyond 4 times, and centred.
        const auto scale = juce::jmin (4.0, juce::jmin (imageArea.getWidth() / (double) image.getWidth(), imageArea.getHeight() / (double) image.getHeight()));
        const auto target = juce::Rectangle<int> (juce::roundToInt (image.getWidth() * scale), juce::roundToInt (image.getHeight() * scale))
                                .withCentre (imageArea.getCentre());
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, target.toFloat(), juce::RectanglePlacement::stretchToFit);

        g.setColour (juce::Colours::white.withAlpha (0.9f));
        g.setFont (fonts.sansFont (12.0f));
        // The caption adds the pixel size. It may use two lines and squeeze text down to 0.7 of
        // its width before truncating.
        g.drawFittedText (tile->caption + "  " + juce::String (image.getWidth()) + "x" + juce::String (image.getHeight()),
                          cell.withTop (cell.getBottom() - captionHeight), juce::Justification::centred, 2, 0.7f);
    }

    return sheet;
}

int run (const juce::StringArray& args)
{
    const juce::File listFile (argumentAfter (args, "--list"));
    const auto outDir = argumentAfter (args, "--out");
    const auto sheetDir = argumentAfter (args, "--contact-sheets");

    // A list file is always needed, plus at least one of the two output flags.
    if (! listFile.existsAsFile() || (outDir.isEmpty() && sheetDir.isEmpty()))
        return fail ("usage: ombrel-art --list <ResourceList.txt> (--out <dir> | --contact-sheets <dir>) [--font-sans|--font-bold|--font-display|--font-timer <ttf>]");

    ArtFonts fonts { loadTypeface (argumentAfter (args, "--font-sans")), loadTypeface (argumentAfter (args, "--font-bold")),
                     loadTypeface (argumentAfter (args, "--font-display")), loadTypeface (argumentAfter (args, "--font-timer")) };

    if (fonts.sans == nullptr || fonts.bold == nullptr || fonts.display == nullptr)
        return fail ("the art needs --font-sans, --font-bold and --font-display");

    auto catalogue = makeCatalogue (fonts);
    // This map holds pointers into `catalogue`, which lives until `run` returns.
    std::map<juce::String, const ArtImage*> known;
    for (const auto& art : catalogue)
        known[art.fileName] = &art;

    std::vector<const ArtImage*> list;
    juce::StringArray lines;
    listFile.readLines (lines);

    for (auto line : lines)
    {
        line = line.trim();
        // Blank lines, lines starting with `#` and font files in the list are not images, so they
        // are skipped.
        if (line.isEmpty() || line.startsWith ("#") || line.endsWithIgnoreCase (".ttf"))
            continue;

        const auto it = known.find (line);
        if (it == known.end())
            return fail ("no art for " + line);

        list.push_back (it->second);
        // The entry is erased once it is matched, so a name listed twice fails on its second line
        // with "no art for".
        known.erase (it);
    }

    // Catalogue entries left over mean the list is incomplete. Only the first by name order is
    // reported.
    if (! known.empty())
        return fail ("art for an image the list does not name: " + known.begin()->first);

    const auto images = renderAll (list);

    if (outDir.isNotEmpty())
    {
        const juce::File dir (outDir);
        // JUCE's `createDirectory` also succeeds when the directory already exists, so rerunning
        // into the same folder works.
        if (! dir.createDirectory())
            return fail ("cannot create " + outDir);

        for (size_t i = 0; i < list.size(); ++i)
            if (! writePng (images[i], dir.getChildFile (list[i]->fileName)))
                return fail ("cannot write " + list[i]->fileName);
    }

    if (sheetDir.isNotEmpty())
    {
        const juce::File dir (sheetDir);
        if (! dir.createDirectory())
            return fail ("cannot create " + sheetDir);

        // The position in this table doubles as the theme index for name substitution and the
        // sheet title, so its order must stay light, dark, orange denim.
        const struct
        {
            Theme theme;
            const char* name;
        } sheets[] = { { Theme::light, "Light" }, { Theme::dark, "Dark" }, { Theme::orangeDenim, "OrangeDenim" } };

        for (int i = 0; i < 3; ++i)
        {
            const auto editor = editorMockup (i, list, images, fonts);
            const auto sheetFile = dir.getChildFile (juce::String ("ContactSheet_") + sheets[i].name + ".png");
            const auto editorFile = dir.getChildFile (juce::String ("Editor_") + sheets[i].name + ".png");

            // Each sheet is written before its editor picture. The first failure ends the run with
            // exit code 1.
            if (! writePng (contactSheet (sheets[i].theme, i, list, images, editor, fonts), sheetFile) || ! writePng (editor, editorFile))
                return fail ("cannot write the sheets into " + dir.getFullPathName());
        }

        std::cout << "contact sheets in " << dir.getFullPathName() << std::endl;
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE's GUI subsystem stays initialised for all of `main`, because the fonts and drawing in
    // `run` depend on it.
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    // `argv[0]`, the program path, is skipped.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    return run (args);
}
