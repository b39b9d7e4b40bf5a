// ombrel-make-examples <folder>: sets up a processor for each example and saves it as a preset
// through the preset manager, as a user would from the editor.

#include "platform/PluginFolders.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace
{
namespace ids = ombrel::ids;

struct Pad
{
    int tap, channel;
    ombrel::PadState state = ombrel::padNormal;
};

struct Example
{
    const char* name;
    juce::AudioChannelSet layout;
    std::vector<std::pair<juce::String, float>> parameters;   // plain values
    std::vector<Pad> pads;                                     // every other pad is off
};

/** Millisecond time, the compressor out of the way and no repeats, so that the echoes fall
    exactly where the taps are. */
std::vector<std::pair<juce::String, float>> plainDelay (float intervalMs, int taps, float decayDb, float mixPercent)
{
    return { { ids::TIME_MODE, 0.0f }, { ids::DELAY_MS, intervalMs }, { ids::NUM_TAPS, (float) taps }, { ids::REPEATER, 1.0f },
             { ids::DECAY_END_DB, decayDb }, { ids::FEEDBACK, 0.0f }, { ids::MIX, mixPercent }, { ids::DYN_POWER, 0.0f } };
}

/** Eight echoes a quarter second apart, alternating left and right and fading by 24 dB. */
Example stereoPingPong()
{
    Example e { "Stereo Ping-Pong", juce::AudioChannelSet::stereo(), plainDelay (250.0f, 8, -24.0f, 50.0f), {} };
    for (int tap = 0; tap < 8; ++tap)
        e.pads.push_back ({ tap, tap % 2 });
    return e;
}

/** Five echoes that walk from the centre around the room, each a different interval higher or
    lower; the LFE takes none. */
Example surroundPitchedSpread()
{
    Example e { "5.1 Spread with Pitched Taps", juce::AudioChannelSet::create5point1(), plainDelay (180.0f, 5, -15.0f, 60.0f), {} };
    const auto layout = e.layout;
    const juce::AudioChannelSet::ChannelType walk[] { juce::AudioChannelSet::centre, juce::AudioChannelSet::left,
                                                      juce::AudioChannelSet::right, juce::AudioChannelSet::leftSurround,
                                                      juce::AudioChannelSet::rightSurround };
    const float semitones[] { 0.0f, 7.0f, 12.0f, -5.0f, 19.0f };

    for (int tap = 0; tap < 5; ++tap)
    {
        e.pads.push_back ({ tap, layout.getChannelIndexForType (walk[tap]) });
        e.parameters.emplace_back (ids::tapPitch (tap), semitones[tap]);
    }
    return e;
}

/** Fifteen echoes that jump across all sixteen speakers but the LFE in a fixed order (every
    seventh speaker of the rest), alternating forwards and reversed. A Reversed pad plays backwards
    only in the reverse-slice mode (Const-Time Pitch off); outside it, it plays like a Normal one. */
Example sixteenChannelPattern()
{
    Example e { "16-Channel Sequenced Pattern", juce::AudioChannelSet::create9point1point6(), plainDelay (90.0f, 15, -20.0f, 100.0f), {} };
    e.parameters.emplace_back (ids::PITCH_CONST_TIME, 0.0f);

    std::vector<int> speakers;
    for (int c = 0; c < e.layout.size(); ++c)
        if (e.layout.getTypeOfChannel (c) != juce::AudioChannelSet::LFE)
            speakers.push_back (c);

    for (int tap = 0; tap < (int) speakers.size(); ++tap)
        e.pads.push_back ({ tap, speakers[(size_t) (tap * 7) % speakers.size()],
                            tap % 2 == 0 ? ombrel::padNormal : ombrel::padReversed });
    return e;
}

bool save (const Example& example, const juce::File& folder)
{
    const auto scratch = juce::File::createTempFile ("ombrel-examples");
    scratch.createDirectory();

    bool saved = false;
    {
        KestrovaDelayAudioProcessor processor;
        processor.setPluginFolders (ombrel::PluginFolders::under (scratch));

        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (0) = example.layout;
        layout.outputBuses.getReference (0) = example.layout;
        if (processor.setBusesLayout (layout))
        {
            // Prepared, as in a host: the matrix has one row per output channel.
            processor.prepareToPlay (48000.0, 512);

            const auto set = [&processor] (const juce::String& id, float plain)
            {
                auto* parameter = processor.parameterTree.getParameter (id);
                jassert (parameter != nullptr);
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
            };

            for (int channel = 0; channel < example.layout.size(); ++channel)
                for (int tap = 0; tap < ombrel::numTaps; ++tap)
                    set (ids::pad (tap, channel), (float) ombrel::padOff);

            for (const auto& [id, value] : example.parameters)
                set (id, value);
            for (const auto& pad : example.pads)
                set (ids::pad (pad.tap, pad.channel), (float) pad.state);

            const auto file = folder.getChildFile (example.name + juce::String (".ombrel"));
            ombrel::PresetManager manager (processor);
            manager.savePresetToFile (file);
            saved = file.existsAsFile();
            processor.releaseResources();
        }
    }

    scratch.deleteRecursively();
    return saved;
}
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs ("usage: ombrel-make-examples <folder>\n", stderr);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! folder.createDirectory())
    {
        std::fprintf (stderr, "ombrel-make-examples: cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    for (const auto& example : { stereoPingPong(), surroundPitchedSpread(), sixteenChannelPattern() })
    {
        if (! save (example, folder))
        {
            std::fprintf (stderr, "ombrel-make-examples: could not save %s\n", example.name);
            return 1;
        }
        std::printf ("saved %s\n", folder.getChildFile (example.name + juce::String (".ombrel")).getFullPathName().toRawUTF8());
    }

    return 0;
}
