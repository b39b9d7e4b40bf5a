#include "EditorPlay.h"
#include "EditorSteps.h"
#include "HostSession.h"
#include "X11EditorProbe.h"

#include "base/ParameterIds.h"
#include "ui/editor/EditorLayout.h"
#include "ui/toolkit/MatrixGridLayout.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace ombrel::host
{
namespace
{
    constexpr std::array tempos { 120.0, 93.0, 140.0, 76.5 };
    constexpr int blocksPerTempo = 24;
    constexpr int blocksPerAutomation = 8;

    // Design places of two buttons outside the main panel's table: the top bar's power switch
    // (on the bar, at the editor's top) and the matrix panel's delay power (in the open dock).
    const juce::Rectangle<int> topBarPowerSwitch { 0, 0, 65, 50 };
    const juce::Rectangle<int> matrixPowerButton { 390, 8, 48, 48 };

    /** The host's transport: playing from the start of bar 1 in 4/4, its tempo stepping through
        the list every few blocks. Moved and read on the audio thread only, as a host's is. */
    class Transport : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override { return position; }

        void startBlock (juce::int64 block, double sampleRate)
        {
            bpm = tempos[(size_t) (block / blocksPerTempo) % tempos.size()];
            position.setIsPlaying (true);
            position.setBpm (bpm);
            position.setTimeSignature (TimeSignature { 4, 4 });
            position.setTimeInSamples (samples);
            position.setTimeInSeconds ((double) samples / sampleRate);
            position.setPpqPosition (beats);
            position.setPpqPositionOfLastBarStart (std::floor (beats / 4.0) * 4.0);
            position.setBarCount ((juce::int64) (beats / 4.0));
        }

        void endBlock (int numSamples, double sampleRate)
        {
            samples += numSamples;
            beats += (double) numSamples / sampleRate * bpm / 60.0;
        }

    private:
        PositionInfo position;
        juce::int64 samples = 0;
        double beats = 0.0, bpm = tempos[0];
    };

    struct AutomatedParameter
    {
        juce::String id;
        juce::AudioProcessorParameter* parameter = nullptr;
        int steps = 0; // a choice's steps, which the automation walks through; 0 for a sweep
    };

    /** One parameter of each kind the matrix has, the mix, the input gain and the two power
        switches (the plug-in's and the matrix's), which the user works as well. */
    bool findAutomatedParameters (juce::AudioPluginInstance& plugin, std::vector<AutomatedParameter>& found,
                                  juce::String& error)
    {
        for (const auto& id :
             { ids::channelPitch (0), ids::tapPitch (1), ids::pad (1, 0), ids::channelGain (1), juce::String (ids::MIX),
               juce::String (ids::IN_GAIN_DB), juce::String (ids::bypass_main), juce::String (ids::DELAY_BP) })
        {
            auto* parameter = findParameter (plugin, id);
            if (parameter == nullptr)
            {
                error = "the plug-in has no parameter " + id;
                return false;
            }

            const auto steps = parameter->isDiscrete() ? parameter->getNumSteps() : 0;
            found.push_back ({ id, parameter, steps >= 2 && steps <= 16 ? steps : 0 });
        }

        return true;
    }

    /** The gestures the host hears from the editor on the parameters the user works outside the
        matrix, counted from the message thread where the plug-in reports them. */
    class GestureCount final : private juce::AudioProcessorListener
    {
    public:
        GestureCount (juce::AudioPluginInstance& p, const juce::StringArray& idsToCount) : plugin (p), ids (idsToCount)
        {
            for (const auto& id : ids)
                watched.push_back (findParameter (plugin, id));

            counts.resize ((size_t) ids.size(), 0);
            plugin.addListener (this);
        }

        ~GestureCount() override { plugin.removeListener (this); }

        juce::String describe() const
        {
            juce::StringArray parts;
            for (int i = 0; i < ids.size(); ++i)
                parts.add (ids[i] + " " + juce::String (counts[(size_t) i]));
            return parts.joinIntoString (", ");
        }

    private:
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            const auto* parameter = plugin.getParameters()[index];
            for (size_t i = 0; i < watched.size(); ++i)
                if (watched[i] != nullptr && watched[i] == parameter)
                    ++counts[i];
        }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::AudioPluginInstance& plugin;
        const juce::StringArray ids;
        std::vector<const juce::AudioProcessorParameter*> watched;
        std::vector<int> counts;
    };

    /** The host's audio thread: processBlock in blocks paced by the clock, the transport and the
        automation moved before each, as a DAW drives a plug-in on a track. */
    class AudioThread
    {
    public:
        AudioThread (juce::AudioPluginInstance& p, const PlaySettings& s, std::vector<AutomatedParameter> a)
            : plugin (p),
              settings (s),
              automated (std::move (a)),
              mainInputs (p.getMainBusNumInputChannels()),
              buffer (std::max (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), s.blockSize)
        {
        }

        ~AudioThread() { stop(); }

        void start()
        {
            plugin.setPlayHead (&transport);
            thread = std::thread ([this] { run(); });
        }

        void stop()
        {
            if (! thread.joinable())
                return;

            running.store (false);
            thread.join();
            plugin.setPlayHead (nullptr);
        }

        const std::vector<AutomatedParameter>& getAutomated() const { return automated; }

        // Read once stopped.
        juce::int64 blocks = 0, lateBlocks = 0;
        double longestCall = 0.0; // seconds
        ThreadCpuSpan cpu;

    private:
        void run()
        {
            juce::Thread::setCurrentThreadName ("ombrel-host audio");
            cpu.start();

            using Clock = std::chrono::steady_clock;
            const auto period = std::chrono::duration_cast<Clock::duration> (
                std::chrono::duration<double> ((double) settings.blockSize / settings.sampleRate));
            juce::Random noise (0x0b5e1);
            juce::MidiBuffer midi;
            auto due = Clock::now();

            while (running.load())
            {
                // Each block when a sound card would ask for it. One kept waiting longer than a block
                // drops what it missed and goes on from now.
                std::this_thread::sleep_until (due);
                if (const auto now = Clock::now(); now - due > period)
                {
                    ++lateBlocks;
                    due = now;
                }
                due += period;

                transport.startBlock (blocks, settings.sampleRate);
                if (blocks % blocksPerAutomation == 0)
                    automate (blocks / blocksPerAutomation);

                buffer.clear();
                for (int c = 0; c < mainInputs; ++c)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (c, i, (noise.nextFloat() * 2.0f - 1.0f) * 0.25f);

                midi.clear();
                const auto started = Clock::now();
                plugin.processBlock (buffer, midi);
                longestCall = std::max (longestCall, std::chrono::duration<double> (Clock::now() - started).count());

                transport.endBlock (settings.blockSize, settings.sampleRate);
                ++blocks;
            }

            cpu.stop();
        }

        /** Through the hosted parameters, as JUCE's VST3 hosting passes a host's automation on. */
        void automate (juce::int64 step)
        {
            for (size_t i = 0; i < automated.size(); ++i)
            {
                const auto& a = automated[i];
                const auto value = a.steps > 1 ? (float) (step % a.steps) / (float) (a.steps - 1)
                                               : 0.5f + 0.3f * std::sin (0.37f * (float) step + (float) i);
                a.parameter->setValue (value);
            }
        }

        juce::AudioPluginInstance& plugin;
        const PlaySettings& settings;
        const std::vector<AutomatedParameter> automated;
        const int mainInputs;
        juce::AudioBuffer<float> buffer;
        Transport transport;
        std::atomic<bool> running { true };
        std::thread thread;
    };

    /** What the user does with the pointer, a pause after the step before. */
    struct Gesture
    {
        enum class Kind
        {
            raise,    // the window above the others, as the user's click on it would
            approach, // the pointer onto a control, which the press and release that follow are for
            drag,     // the pointer moved while the button is held
            press,
            release,
            wheelUp, // a notch of the wheel where the pointer is
            wheelDown,
            wait // nothing but the pause, for the window to follow; a control left out ends there
        };

        Kind kind;
        juce::Point<int> at {}; // in the editor's pixels
        double pause = 0.04;    // seconds
    };

    /** Where the matrix panel's controls sit in the editor's pixels once the dock is open: the
        panel's own grid layout, the panel as tall as the open dock, from the dock's top. */
    struct MatrixPlaces
    {
        kesui::MatrixGridLayout grid;
        int dockTop = 0;

        MatrixPlaces (int editorWidth, int channels, int taps)
        {
            const auto scale = kesui::designScale (editorWidth);
            const auto height =
                kesui::scaleDesignValue (scale, kesui::EditorCanvas::dockOpenHeight, kesui::Rounding::halfAway);
            grid = kesui::MatrixGridLayout::compute (editorWidth, height, scale, channels, taps);
            dockTop = kesui::scaleDesignValue (scale, kesui::EditorCanvas::dockTop, kesui::Rounding::halfAway);
        }

        juce::Point<int> operator() (juce::Rectangle<int> inPanel) const
        {
            return inPanel.getCentre().translated (0, dockTop);
        }
    };

    /** The message thread's side: the editor opened on the X display and worked with real pointer
        input in rounds until the time is up, then closed while audio still runs. */
    class Session
    {
    public:
        Session (juce::AudioPluginInstance& p, double s, AudioThread& a, int c, int t)
            : plugin (p),
              seconds (s),
              audio (a),
              channels (c),
              taps (t)
        {
        }

        juce::Result go()
        {
            std::string error;
            if (! pointer.open (error))
                return juce::Result::fail (error);

            // The message thread's clock and the process's over the same span: from before audio
            // starts to after it stops.
            cpu.start();
            const auto processAtStart = processCpuSeconds();

            deadline = nowSeconds() + seconds;
            audio.start();
            after (0.0, [this] { openEditor(); });
            juce::MessageManager::getInstance()->runDispatchLoop();
            audio.stop();

            cpu.stop();
            processCpu = processCpuSeconds() - processAtStart;
            return failure.isEmpty() ? juce::Result::ok() : juce::Result::fail (failure);
        }

        int inputs = 0, rounds = 0;
        bool openAtEnd = false;
        ThreadCpuSpan cpu;       // the message thread's
        double processCpu = 0.0; // seconds, all threads together

    private:
        void openEditor()
        {
            // At the screen's right edge, clear of the top-left corner where other programs on a
            // shared display (and the other editor commands) open their windows.
            juce::String error;
            editor = openEditorWindow (plugin, juce::Justification::topRight, error);
            if (editor == nullptr)
                return finish (error);

            window = nativeWindowOf (*editor);

            // Opening sizes and paints the window a few times over; the user starts once it shows.
            after (1.5, [this] { startRound(); });
        }

        void startRound()
        {
            if (moveOntoScreen())
                return after (0.2, [this] { startRound(); });

            const auto width = editor->getWidth();
            const MatrixPlaces places (width, channels, taps);
            const auto& grid = places.grid;
            const auto spring = springButtonCentre (width);
            const auto lastChannel = channels - 1, lastTap = taps - 1;
            const auto scale = kesui::designScale (width);
            const auto designPoint = [scale] (juce::Rectangle<int> design)
            { return kesui::scaleDesignRect (scale, design, kesui::Rounding::halfAway).getCentre(); };

            // The gains, turned by hand and by the wheel, and the power switch, off and on again.
            plan.clear();
            drag (mainPanelControlCentre (width, "inGainKnob"));
            turnWheel (mainPanelControlCentre (width, "outGainKnob"), { true, true, false });
            click (designPoint (topBarPowerSwitch));
            click (designPoint (topBarPowerSwitch));

            // The dock slides open and closed in about half a second.
            click (spring);
            plan.push_back ({ Gesture::Kind::wait, {}, 1.0 });

            for (const auto& knob :
                 { grid.channelPitchKnob (0), grid.tapPitchKnob (0), grid.channelGainKnob (std::min (1, lastChannel)),
                   grid.tapGainKnob (std::min (1, lastTap)) })
                drag (places (knob));

            for (const auto& pad : { grid.pad (0, std::min (1, lastChannel)), grid.pad (std::min (1, lastTap), 0),
                                     grid.pad (lastTap, lastChannel) })
                click (places (pad));

            click (places (kesui::scaleDesignRect (scale, matrixPowerButton, kesui::Rounding::halfAway)));
            click (places (kesui::scaleDesignRect (scale, matrixPowerButton, kesui::Rounding::halfAway)));

            click (spring);
            plan.push_back ({ Gesture::Kind::wait, {}, 1.0 });

            step = 0;
            ++rounds;
            next();
        }

        /** The editor takes its stored GUI size once it shows, and so grows after it was placed at
            the screen's right edge for its first size: grown past the edge, it would hide the
            controls on its right (the output gain, the dock's button) and the round would leave
            them out. Moves it back to the edge; true when it moved. */
        bool moveOntoScreen()
        {
            const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
            if (display == nullptr || editor->getRight() <= display->totalArea.getRight())
                return false;

            const auto x = std::max (display->totalArea.getX(), display->totalArea.getRight() - editor->getWidth());
            if (x == editor->getX())
                return false;

            editor->setTopLeftPosition (x, editor->getY());
            return true;
        }

        /** The window raised, the pointer onto a control and the button pressed there. */
        void pressAt (juce::Point<int> at)
        {
            plan.push_back ({ Gesture::Kind::raise, {}, 0.1 });
            plan.push_back ({ Gesture::Kind::approach, at, 0.1 });
            plan.push_back ({ Gesture::Kind::press, {}, 0.08 });
        }

        void click (juce::Point<int> at)
        {
            pressAt (at);
            plan.push_back ({ Gesture::Kind::release });
        }

        /** Up and back down in small steps, as a hand turns a knob. */
        void drag (juce::Point<int> at)
        {
            pressAt (at);

            for (const auto dy : { -8, -16, -24, -32, -24, -16, -8, 0 })
                plan.push_back ({ Gesture::Kind::drag, at.translated (0, dy), 0.03 });

            plan.push_back ({ Gesture::Kind::release });
        }

        /** The pointer onto a control and the wheel turned there, a notch at a time. */
        void turnWheel (juce::Point<int> at, std::initializer_list<bool> notchesUp)
        {
            plan.push_back ({ Gesture::Kind::raise, {}, 0.1 });
            plan.push_back ({ Gesture::Kind::approach, at, 0.1 });

            for (const auto up : notchesUp)
                plan.push_back ({ up ? Gesture::Kind::wheelUp : Gesture::Kind::wheelDown, {}, 0.08 });

            // Ends what the approach began, so a control left out leaves nothing behind it.
            plan.push_back ({ Gesture::Kind::wait, {}, 0.04 });
        }

        void next()
        {
            // The first round runs whole however short the time; after it the clock decides, once a
            // button held down is let go, as a user's would be.
            const bool firstRoundDone = rounds > 1 || step == plan.size();
            if (firstRoundDone && ! held && nowSeconds() >= deadline)
                return closeEditor();

            if (step == plan.size())
                return startRound();

            const auto gesture = plan[step++];
            after (gesture.pause, [this, gesture] { take (gesture); });
        }

        void take (const Gesture& gesture)
        {
            perform (gesture);
            next();
        }

        void perform (const Gesture& gesture)
        {
            using Kind = Gesture::Kind;

            switch (gesture.kind)
            {
                case Kind::raise:
                    pointer.raise (window);
                    return;

                case Kind::wait:
                    skipping = false;
                    return;

                case Kind::wheelUp:
                case Kind::wheelDown:
                    if (! skipping)
                    {
                        pointer.turnWheel (gesture.kind == Kind::wheelUp);
                        ++inputs;
                    }
                    return;

                case Kind::approach:
                    // A control that the window does not show, or that lies off the screen, is
                    // left out with its press and release.
                    skipping = ! reachable (gesture.at) || ! pointer.moveTo (window, gesture.at.x, gesture.at.y);
                    inputs += skipping ? 0 : 1;
                    return;

                case Kind::drag:
                    inputs += ! skipping && pointer.moveTo (window, gesture.at.x, gesture.at.y) ? 1 : 0;
                    return;

                case Kind::press:
                case Kind::release:
                    if (skipping)
                    {
                        skipping = gesture.kind == Kind::press; // the release ends the control left out
                        return;
                    }

                    held = gesture.kind == Kind::press;
                    if (held)
                        pointer.press();
                    else
                        pointer.release();
                    ++inputs;
                    return;
            }
        }

        bool reachable (juce::Point<int> at) const
        {
            const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
            return editor->getLocalBounds().contains (at) && display != nullptr
                && display->totalArea.contains (editor->localPointToGlobal (at));
        }

        void closeEditor()
        {
            openAtEnd = editor != nullptr && editor->isShowing();
            closeWindow();

            // Audio goes on a moment without the editor, as after a user closes it during playback.
            after (0.5, [this] { finish(); });
        }

        void closeWindow()
        {
            if (editor == nullptr)
                return;

            editor->removeFromDesktop();
            editor.reset();
        }

        void finish (const juce::String& error = {})
        {
            failure = error;

            if (held)
                pointer.release();

            closeWindow();
            audio.stop();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }

        juce::AudioPluginInstance& plugin;
        const double seconds;
        AudioThread& audio;
        const int channels, taps;
        juce::String failure;
        double deadline = 0.0;

        X11Pointer pointer;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        unsigned long window = 0;

        std::vector<Gesture> plan;
        size_t step = 0;
        bool held = false, skipping = false;
    };

    juce::String milliseconds (double seconds)
    {
        return juce::String (1000.0 * seconds, 2) + " ms";
    }

    juce::String threadCpu (const ThreadCpuSpan& span)
    {
        return percent (span.percentOfOneCore()) + " of one core (" + juce::String (span.cpuSeconds, 2) + " s of "
            + juce::String (span.wallSeconds, 2) + " s)";
    }
} // namespace

juce::Result playWithEditor (juce::AudioPluginInstance& plugin, const PlaySettings& settings, juce::StringArray& report)
{
    plugin.releaseResources();

    const auto layout = applyTrackChannels (plugin, settings.numChannels);
    if (! layout.has_value())
        return juce::Result::fail ("the plug-in refuses every layout of " + juce::String (settings.numChannels)
                                   + " channels");

    plugin.prepareToPlay (settings.sampleRate, settings.blockSize);
    const juce::ScopeGuard release { [&plugin] { plugin.releaseResources(); } };

    juce::String error;
    std::vector<AutomatedParameter> automated;
    if ((settings.onPrepared != nullptr && ! settings.onPrepared (plugin, error))
        || ! findAutomatedParameters (plugin, automated, error))
        return juce::Result::fail (error);

    // The matrix shows as many taps as the plug-in has now; the automation leaves the count alone.
    const auto* numTaps = findParameter (plugin, ids::NUM_TAPS);
    const auto taps =
        numTaps != nullptr ? juce::jlimit (1, ombrel::numTaps, numTaps->getCurrentValueAsText().getIntValue()) : 1;

    AudioThread audio (plugin, settings, std::move (automated));
    const GestureCount gestures (plugin, { ids::IN_GAIN_DB, ids::OUT_GAIN_DB, ids::bypass_main, ids::DELAY_BP });
    Session session (plugin, settings.seconds, audio, layout->size(), taps);
    if (const auto result = session.go(); result.failed())
        return result;

    juce::StringArray automatedIds, tempoTexts;
    for (const auto& a : audio.getAutomated())
        automatedIds.add (a.id);
    for (const auto bpm : tempos)
        tempoTexts.add (juce::String (bpm));

    report.add (juce::String (settings.seconds, 1) + " s of " + describeSet (*layout) + " at "
                + juce::String (settings.sampleRate, 0) + " Hz in blocks of " + juce::String (settings.blockSize)
                + " samples, " + juce::String (taps) + " taps");
    report.add ("  audio: " + juce::String (audio.blocks) + " blocks processed (" + juce::String (audio.lateBlocks)
                + " late), longest processBlock " + milliseconds (audio.longestCall) + " for a block of "
                + milliseconds (settings.blockSize / settings.sampleRate));
    report.add ("  host: playing at " + tempoTexts.joinIntoString (", ") + " BPM in turn every "
                + juce::String (blocksPerTempo) + " blocks, automating " + automatedIds.joinIntoString (", ")
                + " every " + juce::String (blocksPerAutomation) + " blocks");
    report.add ("  user: " + juce::String (session.inputs) + " X inputs sent in " + juce::String (session.rounds)
                + (session.rounds == 1 ? " round" : " rounds")
                + " (the input gain dragged, the output gain's wheel turned, the power switch clicked twice,"
                  " the matrix dock opened, 4 knobs dragged, 3 pads clicked, the delay power clicked twice,"
                  " the dock closed)");
    report.add ("  host heard gestures begin: " + gestures.describe());
    report.add (juce::String ("  editor: ")
                + (session.openAtEnd ? "still open at the end, closed while audio ran" : "not open at the end"));
    report.add ("  cpu of the process: " + juce::String (session.processCpu, 2) + " s over the run's "
                + juce::String (session.cpu.wallSeconds, 2) + " s (" + juce::String (processCpuSeconds(), 2)
                + " s since the process started)");
    report.add ("  cpu of the message thread: " + threadCpu (session.cpu));
    report.add ("  cpu of the audio thread: " + threadCpu (audio.cpu));
    return juce::Result::ok();
}
} // namespace ombrel::host
