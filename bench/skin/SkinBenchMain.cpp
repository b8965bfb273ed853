// SPDX-License-Identifier: GPL-3.0-or-later
// The skin benchmarks run inside a GUI application (offscreen), since loading a skin makes fonts
// and pictures. After the usual table, the XML parser's speed is printed as a ratio to pugixml's.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of repetitions when there are any, else the last run.
        for (const Run& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end()) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = it->second.value;
            } else if (run.run_type == Run::RT_Iteration) {
                speeds_[name] = it->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("BM_XmlDocument_FromBytes", "BM_Pugixml_Parse");
        Ratio("BM_XmlDocument_Parse", "BM_Pugixml_Parse");
        Ratio("BM_XmlDocument_FromBytes", "BM_Pugixml_ParseInPlace");
    }

  private:
    void Ratio(const std::string& ours, const std::string& theirs) {
        const auto a = Find(ours);
        const auto b = Find(theirs);
        if (a > 0 && b > 0) {
            std::printf("%-28s %8.1f MB/s   %-26s %8.1f MB/s   ratio %.2f\n", ours.c_str(), a / 1e6,
                        theirs.c_str(), b / 1e6, a / b);
        }
    }
    double Find(const std::string& prefix) const {
        for (const auto& table : {medians_, speeds_}) {
            for (const auto& [name, speed] : table) {
                if (name.rfind(prefix, 0) == 0 &&
                    (name.size() == prefix.size() || name[prefix.size()] == '/')) {
                    return speed;
                }
            }
        }
        return 0;
    }
    std::map<std::string, double> speeds_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
