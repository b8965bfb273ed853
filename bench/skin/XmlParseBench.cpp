// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing a large style configuration: our XmlDocument against pugixml on the same bytes.
// Throughput is counted in bytes of the UTF-8 file for every contender.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

#include "skin/SkinText.h"
#include "skin/XmlDocument.h"

namespace {

// A configuration of about 8 MB shaped like a real skin: many records with keys, comments,
// attributes, references and Chinese tooltip texts, indented as people write them.
const std::string& LargeConfig() {
    static const std::string text = [] {
        std::string s =
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SkinMgr>\n"
            "  <Global><Version>1</Version></Global>\n  <ResSection>\n";
        for (int i = 0; s.size() < 8'000'000; ++i) {
            const std::string id = std::to_string(100000 + i);
            s += "    <!-- record " + id + " -->\n";
            s += "    <Image Id=\"" + id + "\"><Path>button\\picture_" + id +
                 ".png</Path></Image>\n";
            s += "    <Text Id=\"" + id +
                 "1\"><Text>\xE6\x8B\x8D\xE7\x85\xA7 &amp; "
                 "\xE5\x88\x86\xE4\xBA\xAB\\n" +
                 id + "</Text></Text>\n";
            s += "    <Button Id=\"" + id + "2\">\n      <Style>3</Style>\n      <ImageRes>" + id +
                 "</ImageRes>\n      <Font>10040</Font>\n      <Format>37</Format>\n"
                 "      <NormalColor>77 77 77</NormalColor>\n      <RoundSize>4 4</RoundSize>\n"
                 "      <StateLayout>23</StateLayout>\n    </Button>\n";
        }
        s += "  </ResSection>\n</SkinMgr>\n";
        return s;
    }();
    return text;
}

void BM_XmlDocument_FromBytes(benchmark::State& state) {
    const std::string& bytes = LargeConfig();
    XmlDocument doc;
    for (auto _ : state) {
        const bool valid = doc.SetBytes(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(valid);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["elements"] = double(doc.ElementCount());
}
BENCHMARK(BM_XmlDocument_FromBytes)->Unit(benchmark::kMillisecond);

void BM_XmlDocument_Parse(benchmark::State& state) {
    const std::string& bytes = LargeConfig();
    const std::u16string text = DecodeSkinText(bytes.data(), bytes.size());
    XmlDocument doc;
    for (auto _ : state) {
        const bool valid = doc.SetText(text);
        benchmark::DoNotOptimize(valid);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_XmlDocument_Parse)->Unit(benchmark::kMillisecond);

void BM_Pugixml_Parse(benchmark::State& state) {
    const std::string& bytes = LargeConfig();
    pugi::xml_document doc;
    for (auto _ : state) {
        const pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Pugixml_Parse)->Unit(benchmark::kMillisecond);

// pugixml's fastest mode: parsing a buffer it may write into (the copy is part of the cost, as
// the file's bytes would otherwise be lost).
void BM_Pugixml_ParseInPlace(benchmark::State& state) {
    const std::string& bytes = LargeConfig();
    pugi::xml_document doc;
    std::string buffer;
    for (auto _ : state) {
        buffer = bytes;
        const pugi::xml_parse_result result = doc.load_buffer_inplace(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Pugixml_ParseInPlace)->Unit(benchmark::kMillisecond);

// Reading every record's keys the way the skin manager does, after the parse.
void BM_XmlDocument_ReadAllKeys(benchmark::State& state) {
    const std::string& bytes = LargeConfig();
    XmlDocument doc;
    doc.SetText(DecodeSkinText(bytes.data(), bytes.size()));
    for (auto _ : state) {
        size_t characters = 0;
        doc.RewindChildren();
        doc.NextElement(u"SkinMgr");
        doc.Descend();
        doc.NextElement(u"ResSection");
        doc.RewindChildren();
        while (doc.NextChild()) {
            characters += doc.ChildAttribute(u"Id").size();
            doc.Descend();
            while (doc.NextChild()) {
                characters += doc.ChildText().size();
            }
            doc.Ascend();
        }
        doc.Ascend();
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_XmlDocument_ReadAllKeys)->Unit(benchmark::kMillisecond);

}  // namespace
