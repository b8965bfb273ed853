// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the default skin as the program does at start-up: open the package, parse config.xml,
// decode every picture and make every font.
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "skin/SkinManager.h"

namespace {

QString DefaultSkinPath() {
    const QString bin = qEnvironmentVariable("ZEMRA_BIN_DIR");
    return bin.isEmpty() ? QString::fromUtf8(ZEMRA_DEFAULT_SKIN)
                         : bin + QStringLiteral("/Data/Skin/default.src");
}

void BM_SkinManager_LoadDefaultSkin(benchmark::State& state) {
    const QString path = DefaultSkinPath();
    SkinManager manager;
    for (auto _ : state) {
        if (!manager.Load(path)) {
            state.SkipWithError(qPrintable(manager.LastError()));
            return;
        }
    }
    state.counters["records"] = double(manager.Records().size());
}
BENCHMARK(BM_SkinManager_LoadDefaultSkin)->Unit(benchmark::kMillisecond);

}  // namespace
