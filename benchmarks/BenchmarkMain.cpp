#include "benchmarks/BenchmarkSupport.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace
{
// The AAX core's cases ("aax_" in front) are read against the same floors as their VST3 twins.
std::optional<std::string> floorOf (const std::string& realCase)
{
    const std::string_view revisionPrefix = "aax_";
    auto name = std::string_view (realCase);
    if (name.starts_with (revisionPrefix))
        name.remove_prefix (revisionPrefix.size());

    for (const auto& [caseName, floor] : ombrel::bench::caseFloors)
        if (caseName == name)
            return std::string (floor);
    return std::nullopt;
}

// Google Benchmark's console table, then plain lines that scripts can read without parsing the
// table: "<case> rtf=<value>" for every run with a real-time factor, "<case>_best rtf=" for the
// best of the repetitions, and after each of those of a case that has a floor,
// "<case> floor_ratio=<its rtf / the floor's best rtf in this run>".
class RealTimeFactorReporter : public benchmark::ConsoleReporter
{
public:
    // No colour codes: they would stand before the case names of the plain lines.
    RealTimeFactorReporter() : benchmark::ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns (runs);

        std::map<std::string, std::pair<double, int>> bestInBatch;   // case: best rtf, runs
        for (const auto& run : runs)
            for (const auto& [name, counter] : run.counters)
            {
                if (name != "rtf" && name != "ns_per_hop")
                    continue;

                line (run.benchmark_name(), name, counter.value);
                if (name == "rtf" && run.run_type == Run::RT_Iteration && ! run.error_occurred)
                {
                    const auto& realCase = run.run_name.function_name;
                    ratioLine (run.benchmark_name(), realCase, counter.value);
                    auto& [best, count] = bestInBatch[realCase];
                    best = std::max (best, counter.value);
                    ++count;
                }
            }

        for (const auto& [realCase, bestAndCount] : bestInBatch)
        {
            const auto [best, count] = bestAndCount;
            bestRtf[realCase] = std::max (bestRtf[realCase], best);
            if (count > 1)
            {
                line (realCase + "_best", "rtf", best);
                ratioLine (realCase + "_best", realCase, best);
            }
        }

        // Ratios that waited for a floor measured after their case.
        std::vector<Pending> stillPending;
        for (const auto& pending : waiting)
            if (const auto floor = bestRtf.find (pending.floor); floor != bestRtf.end())
                line (pending.printedName, "floor_ratio", pending.rtf / floor->second);
            else
                stillPending.push_back (pending);
        waiting = std::move (stillPending);

        GetOutputStream().flush();
    }

    /** Floors that a reported case needs but that this run has not measured (filtered out). */
    std::set<std::string> missingFloors() const
    {
        std::set<std::string> floors;
        for (const auto& pending : waiting)
            floors.insert (pending.floor);
        return floors;
    }

private:
    struct Pending
    {
        std::string printedName, floor;
        double rtf;
    };

    void line (const std::string& printedName, const std::string& counter, double value)
    {
        GetOutputStream() << printedName << ' ' << counter << '=' << value << '\n';
    }

    void ratioLine (const std::string& printedName, const std::string& realCase, double rtf)
    {
        const auto floor = floorOf (realCase);
        if (! floor.has_value())
            return;

        if (const auto measured = bestRtf.find (*floor); measured != bestRtf.end())
            line (printedName, "floor_ratio", rtf / measured->second);
        else
            waiting.push_back ({ printedName, *floor, rtf });
    }

    std::map<std::string, double> bestRtf;
    std::vector<Pending> waiting;
};
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RealTimeFactorReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    // A filter that chose a case without its floor: the floor runs now, in this run all the same.
    if (const auto floors = reporter.missingFloors(); ! floors.empty())
    {
        std::string filter;
        for (const auto& floor : floors)
            filter += (filter.empty() ? "^(" : "|") + floor;
        benchmark::RunSpecifiedBenchmarks (&reporter, filter + ")$");
    }

    benchmark::Shutdown();
    return 0;
}
