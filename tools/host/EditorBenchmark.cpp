#include "EditorBenchmark.h"
#include "EditorSteps.h"
#include "HostSession.h"
#include "X11EditorProbe.h"
#include "X11WindowCapture.h"

namespace ombrel::host
{
namespace
{
    /** CPU and wall time from a start. */
    struct Stopwatch
    {
        double cpu = processCpuSeconds();
        double wall = nowSeconds();

        double wallSeconds() const { return nowSeconds() - wall; }
        double cpuPercent() const { return 100.0 * (processCpuSeconds() - cpu) / std::max (wallSeconds(), 1.0e-3); }
    };

    /** In the cached-image place of the host's window: paints it as usual, but takes no repaint
        requests from its components. The plug-in's own window covers all of the host's; JUCE's
        host window would otherwise repaint all of itself in software, under the plug-in's window
        where nobody sees it, at every change of size the plug-in asks for, and its turns would be
        counted as the plug-in's. What the window system reports as uncovered is still painted. */
    struct CoveredByThePlugIn final : juce::CachedComponentImage
    {
        explicit CoveredByThePlugIn (juce::Component& c) : owner (c) {}

        void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
        bool invalidateAll() override { return false; }
        bool invalidate (const juce::Rectangle<int>&) override { return false; }
        void releaseResources() override {}

        juce::Component& owner;
    };

    /** One run of the benchmark: a chain of steps on the message thread, each started by a timer,
        so that the message loop between them waits for events rather than polling. */
    class Run
    {
    public:
        Run (juce::AudioPluginInstance& p, double s, juce::StringArray& r) : plugin (p), seconds (s), report (r) {}

        juce::Result go()
        {
            std::string error;
            if (! pointer.open (error))
                return juce::Result::fail (error);

            ignoreX11ProtocolErrors();
            after (0.0, [this] { measureWithoutEditor(); });
            juce::MessageManager::getInstance()->runDispatchLoop();
            return failure.isEmpty() ? juce::Result::ok() : juce::Result::fail (failure);
        }

    private:
        void finish (const juce::String& error = {})
        {
            failure = error;
            poll.stopTimer();
            keepHostImage.stopTimer();

            if (watching)
                juce::LinuxEventLoop::unregisterFdCallback (paints.connectionNumber());

            if (editor != nullptr)
            {
                editor->removeFromDesktop();
                editor.reset();
            }

            juce::MessageManager::getInstance()->stopDispatchLoop();
        }

        void measureWithoutEditor()
        {
            after (seconds, [this, watch = Stopwatch()] { endWithoutEditor (watch); });
        }

        void endWithoutEditor (const Stopwatch& watch)
        {
            withoutEditor = watch.cpuPercent();
            openEditor();
        }

        void openEditor()
        {
            juce::String error;
            editor = openEditorWindow (plugin, juce::Justification::topLeft, error);
            if (editor == nullptr)
                return finish (error);

            editor->setCachedComponentImage (new CoveredByThePlugIn (*editor));
            window = nativeWindowOf (*editor);
            keepHostImage.startTimer (2000);

            // Opening paints everything a few times over; the measures start once that is over.
            after (2.5, [this] { watchPaints(); });
        }

        void watchPaints()
        {
            std::string error;
            if (! paints.watch (window, error))
                return finish (error);

            juce::LinuxEventLoop::registerFdCallback (paints.connectionNumber(), [this] (int) { paints.collect(); });
            watching = true;
            pointer.moveTo (window, editor->getWidth() + 40, editor->getHeight() + 40);
            after (1.0, [this] { measureAtRest(); });
        }

        void measureAtRest()
        {
            paints.take();
            after (seconds, [this, watch = Stopwatch()] { endAtRest (watch); });
        }

        void endAtRest (const Stopwatch& watch)
        {
            const auto withEditor = watch.cpuPercent();
            const auto wall = watch.wallSeconds();
            paints.collect();
            const auto drawn = paints.take();
            const auto area = (double) editor->getWidth() * (double) editor->getHeight();

            report.add ("window " + juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight()) + ", "
                        + juce::String (seconds, 1) + " s at rest with and without the editor");
            report.add ("  cpu at rest: " + percent (withEditor) + " of one core with the editor open, "
                        + percent (withoutEditor) + " with it closed: " + percent (withEditor - withoutEditor)
                        + " for the editor");
            report.add ("  paints at rest: " + juce::String ((double) drawn.frames / wall, 1) + " per second, "
                        + juce::String (drawn.pixels / area / wall, 3) + " windows of pixels per second");

            slide ("open", [this] { slide ("close", [this] { finish(); }); });
        }

        /** Clicks the spring button as a user does, then follows the window's height. */
        void slide (const juce::String& direction, std::function<void()> then)
        {
            const auto spring = springButtonCentre (editor->getWidth());
            pointer.moveTo (window, spring.x, spring.y);

            after (0.15, [this] { pointer.press(); });
            after (0.19, [this, direction, then] { startFollowing (direction, then); });
        }

        void startFollowing (const juce::String& direction, const std::function<void()>& then)
        {
            pointer.release();
            clicked = lastChange = lastTurn = nowSeconds();
            height = editor->getHeight();
            steps = 0;
            longestTurn = 0.0;

            onPoll = [this, direction, then] { followSlide (direction, then); };
            poll.startTimer (1);
        }

        void followSlide (const juce::String& direction, const std::function<void()>& then)
        {
            const auto now = nowSeconds();
            longestTurn = std::max (longestTurn, now - lastTurn);
            lastTurn = now;

            if (editor->getHeight() != height)
            {
                height = editor->getHeight();
                lastChange = now;
                ++steps;
            }

            const bool settled = now - lastChange >= 1.0;
            if (! settled && now - clicked < 30.0)
                return;

            poll.stopTimer();

            // A click that missed (most often a screen narrower than the window, which leaves the
            // button off screen) measures nothing: say so rather than report a slide of no time.
            if (steps == 0)
            {
                finish ("the dock did not " + direction + " when its button was clicked, in a window of "
                        + juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight())
                        + ": does the screen hold the whole window?");
                return;
            }

            report.add ("  dock slide " + direction + ": " + juce::String (lastChange - clicked, 3) + " s, "
                        + juce::String (steps) + " steps to height " + juce::String (height)
                        + ", longest message-thread turn " + juce::String (1000.0 * longestTurn, 1) + " ms"
                        + (settled ? "" : " (still moving after 30 s)"));

            // Calls back after this callback has returned: the next step may stop this timer's loop.
            after (0.0, then);
        }

        juce::AudioPluginInstance& plugin;
        const double seconds;
        juce::StringArray& report;
        juce::String failure;

        X11Pointer pointer;
        X11PaintWatch paints;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        unsigned long window = 0;
        bool watching = false;
        double withoutEditor = 0.0;

        std::function<void()> onPoll;
        juce::TimedCallback poll { [this] { onPoll(); } };

        // What the window system uncovers of the host's window as it follows the plug-in's is
        // painted into JUCE's image for that window, which JUCE drops after three seconds at rest:
        // a new one at the first step of a slide would be the host's cost counted as the
        // plug-in's. A pixel of it, under the plug-in's window, is painted now and then at rest to
        // keep it, as the plug-in keeps its own.
        juce::TimedCallback keepHostImage { [this]
        {
            if (editor != nullptr && ! poll.isTimerRunning())
                if (auto* peer = editor->getPeer())
                    peer->repaint ({ 0, 0, 1, 1 });
        } };
        double clicked = 0.0, lastChange = 0.0, lastTurn = 0.0, longestTurn = 0.0;
        int height = 0, steps = 0;
    };
} // namespace

juce::Result measureEditor (juce::AudioPluginInstance& plugin, double seconds, juce::StringArray& report)
{
    Run run (plugin, seconds, report);
    return run.go();
}
} // namespace ombrel::host
