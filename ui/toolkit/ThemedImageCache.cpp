#include "ui/toolkit/ThemedImageCache.h"
#include "ui/toolkit/ColourTheme.h"

#include <BinaryData.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kesui
{
namespace
{
struct Fnv1a64
{
    size_t operator() (std::string_view bytes) const noexcept
    {
        std::uint64_t hash = 14695981039346656037ull;

        for (const auto byte : bytes)
        {
            hash ^= static_cast<unsigned char> (byte);
            hash *= 1099511628211ull;
        }

        return static_cast<size_t> (hash);
    }
};

struct ThemedImageCache
{
    juce::CriticalSection lock;
    std::unordered_map<std::string, juce::Image, Fnv1a64> images;
};

ThemedImageCache& cache()
{
    // Never destroyed: editors of other plug-in instances may still ask while the module unloads.
    static auto* instance = new ThemedImageCache();
    return *instance;
}

juce::Image findCached (const std::string& key)
{
    auto& c = cache();
    const juce::ScopedLock sl (c.lock);

    if (const auto it = c.images.find (key); it != c.images.end() && it->second.isValid())
        return it->second;

    return {};
}

void storeCached (const std::string& key, const juce::Image& image)
{
    auto& c = cache();
    const juce::ScopedLock sl (c.lock);
    c.images.insert_or_assign (key, image);
}

// Resources whose file names begin with a digit carry a leading underscore, which only this scan
// finds; it also catches names asked for in another letter case.
juce::Image scanResourceList (const juce::String& themed, const juce::String& underscored)
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String entry (BinaryData::namedResourceList[i]);

        if (entry.endsWithIgnoreCase (themed) || entry.endsWithIgnoreCase (underscored))
            if (auto image = loadEmbeddedImage (BinaryData::namedResourceList[i]); image.isValid())
                return image;
    }

    return {};
}

juce::Image decodeForRequest (const char* requested, const juce::String& themed, const juce::String& underscored)
{
    for (const auto& candidate : { juce::String::fromUTF8 (requested), themed, underscored })
        if (auto image = loadEmbeddedImage (candidate.toRawUTF8()); image.isValid())
            return image;

    return scanResourceList (themed, underscored);
}
} // namespace

juce::Image loadEmbeddedImage (const char* resourceNameUTF8)
{
    if (resourceNameUTF8 == nullptr || *resourceNameUTF8 == 0)
        return {};

    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceNameUTF8, size);

    if (data == nullptr || size <= 4)
        return {};

    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

juce::Image getThemedImage (const char* fileNameUTF8)
{
    if (fileNameUTF8 == nullptr || *fileNameUTF8 == 0)
        return {};

    const auto themed = resolveThemedImageName (juce::String::fromUTF8 (fileNameUTF8));
    const auto underscored = themed.replaceCharacter ('.', '_');
    const auto key = themed.toStdString();

    if (auto cached = findCached (key); cached.isValid())
        return cached;

    // Decoding runs outside the lock; two threads missing the same name both decode, and the
    // later store wins. Both callers still get a valid image.
    auto image = decodeForRequest (fileNameUTF8, themed, underscored);

    if (image.isValid())
        storeCached (key, image);

    return image;
}

juce::Image getThemedImage (const juce::String& fileName)
{
    return getThemedImage (fileName.toRawUTF8());
}

void clearThemedImageCache()
{
    auto& c = cache();
    const juce::ScopedLock sl (c.lock);
    c.images.clear();
}
} // namespace kesui
