#include "benchmarks/BenchmarkSupport.h"

#include <ostream>

namespace
{
// Google Benchmark's console table, then one plain "<case> rtf=<value>" line per case with a
// real-time factor, so scripts can read the result without parsing the table.
class RealTimeFactorReporter : public benchmark::ConsoleReporter
{
public:
    // No colour codes: they would stand before the case names of the plain lines.
    RealTimeFactorReporter() : benchmark::ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
            for (const auto& [name, counter] : run.counters)
                if (name == "rtf" || name == "ns_per_hop")
                    GetOutputStream() << run.benchmark_name() << ' ' << name << '=' << counter.value << '\n';

        GetOutputStream().flush();
    }
};
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RealTimeFactorReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
