#include "HostSession.h"

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    if (argc < 2)
        return 2;
    juce::String error;
    auto plugin = ombrel::host::loadVst3 (juce::File (argv[1]), 48000.0, 512, error);
    std::printf ("%s\n", plugin != nullptr ? plugin->getName().toRawUTF8() : error.toRawUTF8());
    return plugin != nullptr ? 0 : 1;
}
