#include "tests/processor/EngineTestHarness.h"
#include "tests/ui/editor/EditorTestFixture.h"

#include "processor/MatrixPads.h"
#include "ui/panels/MatrixDock.h"

#include <atomic>
#include <thread>

// The editor open while a host plays: the audio thread runs blocks with the transport moving and
// automation on, and the message thread ticks the editor and drags the same controls at the same
// time, as in a DAW. Whatever interleaving the two threads take, afterwards the window shows what
// the engine plays. Run under scripts/sanitize.sh thread, this is the test that would report a
// value the two threads share without handing it over whole.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class EditorWhileAudioRuns : public EditorTestFixture
    {
    protected:
        static constexpr double sampleRate = 48000.0;
        static constexpr int blockSize = 128;
        static constexpr int numBlocks = 750;   // two seconds of audio

        void prepareProcessor() override
        {
            head.info.setIsPlaying (true);
            head.info.setBpm (120.0);
            processor.setPlayHead (&head);
            setPlain (ids::NUM_TAPS, 4.0f);
            setPlain (ids::pad (3, 0), (float) ombrel::padNormal);
            processor.prepareToPlay (sampleRate, blockSize);
        }

        void TearDown() override
        {
            EditorTestFixture::TearDown();
            processor.setPlayHead (nullptr);
        }

        MatrixPanel& panel() { return control<MatrixDock> ("matrixDock").getPanel(); }

        void openDock()
        {
            click (control ("springButton"));
            clock.advance (1000);
            finishDockSlide();
        }

        /** A drag in the editor's coordinates from where the mouse reaches the control. */
        void dragInEditor (juce::Component& target, juce::Point<float> offset, juce::ModifierKeys modifiers = {})
        {
            const auto start = editor->getLocalPoint (&target, hitPoint (target));
            press (*editor, start, modifiers);
            for (int step = 1; step <= 3; ++step)
                dragTo (*editor, start + offset * ((float) step / 3.0f));
            release (*editor, start + offset);
        }

        /** The host's side of one block: the tempo moves every eight blocks, automation writes a
            channel pitch, a tap pitch, a pad, a channel gain and a pad offset, then the block runs. */
        void hostBlock (int index, juce::AudioBuffer<float>& buffer, juce::Random& random)
        {
            head.info.setBpm (index / 8 % 2 == 0 ? 120.0 : 93.0);
            head.info.setTimeInSamples ((juce::int64) index * blockSize);

            if (index % 3 == 0)
            {
                const auto up = index % 2 == 0;
                setPlain (ids::channelPitch (0), up ? 5.0f : -7.0f);
                setPlain (ids::tapPitch (1), up ? -12.0f : 4.0f);
                setPlain (ids::pad (2, 1), (float) (up ? ombrel::padNormal : ombrel::padOff));
                setPlain (ids::channelGain (1), up ? -6.0f : 3.0f);
                processor.setPadOffsetMs (3, 0, up ? -12.5f : -4.0f);
            }

            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (c, i, 0.5f * (random.nextFloat() - 0.5f));

            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
        }

        ombrel::test::FakePlayHead head;
    };
}

TEST_F (EditorWhileAudioRuns, AfterwardsTheWindowShowsWhatTheEnginePlays)
{
    openDock();

    // A clip the meters hold: only a transport stop may clear it, and the host never stops.
    processor.clipFlags[9] = true;

    std::atomic<bool> playing { true };
    std::thread audio ([this, &playing]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (7);
        for (int index = 0; index < numBlocks; ++index)
            hostBlock (index, buffer, random);
        playing = false;
    });

    // The user's side, round after round while the host plays: refresh ticks, drags of the same
    // knobs, a pad switched, an offset dragged, the level of a pad that is on set.
    auto round = 0;
    auto level = 1.0f;
    while (playing)
    {
        tick();
        const auto direction = round % 2 == 0 ? -1.0f : 1.0f;
        clock.advance (300);
        dragInEditor (panel().getKnobImage (KnobFamily::channelPitch, 0), { 0.0f, 30.0f * direction });
        clock.advance (300);
        dragInEditor (panel().getKnobImage (KnobFamily::tapPitch, 1), { 0.0f, -25.0f * direction });
        clock.advance (300);
        dragInEditor (panel().getKnobImage (KnobFamily::channelGain, 1), { 0.0f, 20.0f * direction });
        clock.advance (300);
        click (panel().getPad (2, 1));
        clock.advance (300);
        dragInEditor (panel().getPad (3, 0), { 0.0f, 10.0f * direction }, juce::ModifierKeys::ctrlModifier);
        level = round % 2 == 0 ? 0.5f : 1.0f;
        processor.setMatrixCell (0, 0, true, level);
        tick();
        runPostedMessages();
        ++round;
    }
    audio.join();

    EXPECT_GT (round, 0);
    EXPECT_TRUE (processor.clipFlags[9].load()) << "the editor saw the playing host stop";
    EXPECT_TRUE (processor.isHostPlaying());

    // One more block takes whatever the last edits left, then the window catches up.
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (8);
        hostBlock (numBlocks, buffer, random);
    }
    clock.advance (1000);
    tick (2);

    const auto ratioOf = [] (double semitones) { return (double) ombrel::PitchValue::of ((float) semitones).ratio; };

    // Pitches: the knob shows the semitones whose ratio the engine plays.
    const auto channelPitch = panel().getValueKnob (KnobFamily::channelPitch, 0).getValue();
    const auto tapPitch = panel().getValueKnob (KnobFamily::tapPitch, 1).getValue();
    EXPECT_DOUBLE_EQ (channelPitch, (double) processor.getChannelPitchSemis (0));
    EXPECT_DOUBLE_EQ (tapPitch, (double) processor.getTapPitchSemis (1));
    EXPECT_DOUBLE_EQ (processor.getPadPitchRatio (0, 1), ratioOf (channelPitch) * ratioOf (tapPitch));

    // The gain: the knob, the value stored for the engine and the level the last block used.
    const auto gain = panel().getValueKnob (KnobFamily::channelGain, 1).getValue();
    EXPECT_DOUBLE_EQ (gain, (double) processor.channelGainDb[1].load());
    EXPECT_FLOAT_EQ (processor.block.channelGainDb[1], (float) gain);

    // The matrix: what the pads show is what the block played.
    for (const auto& [tap, channel] : { std::pair { 2, 1 }, std::pair { 0, 0 }, std::pair { 3, 0 } })
    {
        const auto played = processor.block.matrix[(size_t) channel][(size_t) tap];
        EXPECT_EQ (panel().getPad (tap, channel).getToggleState(), played > 0.0f) << tap << "/" << channel;
        EXPECT_EQ (processor.getPadMode (tap, channel) != ombrel::padOff, played > 0.0f) << tap << "/" << channel;
    }
    EXPECT_EQ (processor.block.matrix[0][0], level);

    // The pad offset: the echo the block planned lies where the offset shown puts it.
    const auto offsetMs = processor.getPadOffsetMs (3, 0);
    const auto& plan = processor.channelPlans[0];
    const auto read = std::find_if (plan.reads.begin(), plan.reads.begin() + plan.numReads,
                                    [] (const ombrel::PadRead& r) { return r.tap == 3; });
    ASSERT_NE (read, plan.reads.begin() + plan.numReads) << "pad 3 of channel 1 sounds";
    const auto offsetSamples = (int) std::llround ((double) offsetMs * (sampleRate * 0.001));
    EXPECT_EQ (read->delay, 4 * processor.block.interval + offsetSamples);

    // The tempo the window shows is the host's last one.
    EXPECT_DOUBLE_EQ (processor.getEffectiveBpm (1.0), processor.getBlockTiming().host.bpm);
}
} // namespace kesui
