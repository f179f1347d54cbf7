// Appending the nodes of a large search to the outline, and scrolling and painting the
// result: time per node and memory per node.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/outline/OutlineNodes.h"
#include "platform/outline/TOutline.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kLinesPerFile = 100;  // 1,000,000 line nodes

// A search's output: 40-byte paths, each with 40-byte "%5d: %s" line nodes. The texts are
// made beforehand, so the time is the outline's own.
void FillLikeASearch(orv::TOutlineSink& sink, int files, int linesPerFile,
                     bool pumpMessages = false) {
    std::vector<std::string> lines;
    char text[64];
    for (int number = 1; number <= linesPerFile; ++number) {
        std::snprintf(text, sizeof text, "%5d: %-40s", number, "int value = compute(argument);");
        lines.emplace_back(text, 40);
    }
    std::vector<std::string> paths;
    for (int file = 0; file < files; ++file) {
        std::snprintf(text, sizeof text, "/home/user/projects/source/file%06d.txt", file);
        paths.emplace_back(text, 40);
    }
    for (int file = 0; file < files; ++file) {
        if (pumpMessages) orv::TApplication::ProcessMessages();  // as the search does per file
        const std::int32_t index = sink.Add(paths[file]);
        for (const std::string& line : lines) sink.AddChild(index, line);
    }
}

void ReportMemory(benchmark::State& state, const orv::TOutlineNodes& nodes) {
    state.counters["nodes"] = nodes.Count();
    state.counters["MB"] = double(nodes.MemoryUsage()) / (1024 * 1024);
    state.counters["bytes/node"] = double(nodes.MemoryUsage()) / nodes.Count();
    state.counters["ns/node"] = benchmark::Counter(
        double(nodes.Count()) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AppendToModel(benchmark::State& state) {
    std::unique_ptr<orv::TOutlineNodes> nodes;
    for (auto _ : state) {
        state.PauseTiming();
        nodes = std::make_unique<orv::TOutlineNodes>();
        state.ResumeTiming();
        FillLikeASearch(*nodes, kFiles, kLinesPerFile);
    }
    ReportMemory(state, *nodes);
}
BENCHMARK(BM_AppendToModel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Through the shown widget, letting it repaint before each file.
void BM_AppendToShownOutline(benchmark::State& state) {
    orv::TOutline outline;
    outline.resize(600, 400);
    outline.show();
    for (auto _ : state) {
        state.PauseTiming();
        outline.Clear();
        orv::TApplication::ProcessMessages();
        state.ResumeTiming();
        FillLikeASearch(outline, kFiles, kLinesPerFile, true);
        orv::TApplication::ProcessMessages();
    }
    ReportMemory(state, outline.Items());
}
BENCHMARK(BM_AppendToShownOutline)->Unit(benchmark::kMillisecond)->Iterations(3);

// Expanding every file node shows all 1,010,000 rows; collapsing hides them again.
void BM_ExpandAndCollapseEveryFile(benchmark::State& state) {
    orv::TOutline outline;
    outline.resize(600, 400);
    outline.show();
    FillLikeASearch(outline, kFiles, kLinesPerFile);
    orv::TApplication::ProcessMessages();
    orv::TOutlineNodes& nodes = outline.Items();
    for (auto _ : state) {
        for (std::int32_t item = 1; item <= nodes.Count(); item += kLinesPerFile + 1) nodes.Expand(item);
        orv::TApplication::ProcessMessages();
        for (std::int32_t item = 1; item <= nodes.Count(); item += kLinesPerFile + 1) nodes.Collapse(item);
        orv::TApplication::ProcessMessages();
    }
}
BENCHMARK(BM_ExpandAndCollapseEveryFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// One file node with a million line nodes, opened at once.
void BM_ExpandOneHugeNode(benchmark::State& state) {
    orv::TOutline outline;
    outline.resize(600, 400);
    outline.show();
    FillLikeASearch(outline, 1, kFiles * kLinesPerFile);
    orv::TApplication::ProcessMessages();
    for (auto _ : state) {
        outline.Expand(1);
        orv::TApplication::ProcessMessages();
        state.PauseTiming();
        outline.Collapse(1);
        orv::TApplication::ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpandOneHugeNode)->Unit(benchmark::kMillisecond)->Iterations(3);

// Jumping anywhere in 1,010,000 shown rows and painting the page there.
void BM_ScrollAndPaint(benchmark::State& state) {
    orv::TOutline outline;
    outline.resize(600, 400);
    outline.show();
    FillLikeASearch(outline, kFiles, kLinesPerFile);
    orv::TOutlineNodes& nodes = outline.Items();
    for (std::int32_t item = 1; item <= nodes.Count(); item += kLinesPerFile + 1) nodes.Expand(item);
    orv::TApplication::ProcessMessages();
    QScrollBar* bar = outline.verticalScrollBar();
    std::mt19937 random(1);
    for (auto _ : state) {
        bar->setValue(static_cast<int>(random() % (bar->maximum() + 1)));
        outline.viewport()->repaint();
    }
    state.counters["rows"] = nodes.RowCount();
}
BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    orv::TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
