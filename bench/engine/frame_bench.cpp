#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "engine/runtime/runtime.h"
#include "engine/scene/component.h"

namespace Engine {
namespace {

// A component with a cheap Update, as most of a scene's are.
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// An idle frame of a scene of 1000 objects with 3 components each.
void BM_IdleFrame1000Objects(benchmark::State& state) {
    VirtualClock clock;
    Runtime runtime(clock);
    runtime.GetLog().SetEchoToStderr(false);
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = runtime.Root().CreateChild("o" + std::to_string(i));
        for (int c = 0; c < 3; ++c) {
            o.AddComponent<Ticker>();
        }
    }
    runtime.StartScene();
    runtime.RunFrame();
    for (auto _ : state) {
        runtime.RunFrame();
    }
}
BENCHMARK(BM_IdleFrame1000Objects)->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
    for (;;) {
        co_await WaitForNextFrame{};
    }
}

Routine Sleeper() {
    co_await WaitSeconds{1e9};
}

// 10,000 routines resumed in one frame.
void BM_RoutinesResumedPerFrame(benchmark::State& state) {
    VirtualClock clock;
    Runtime runtime(clock);
    runtime.StartScene();
    for (int i = 0; i < 10000; ++i) {
        (void)runtime.Routines().StartNow(EveryFrame());
    }
    runtime.RunFrame();
    for (auto _ : state) {
        runtime.RunFrame();
    }
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting for a time far away: a frame must not visit them.
void BM_RoutinesWaitingPerFrame(benchmark::State& state) {
    VirtualClock clock;
    Runtime runtime(clock);
    runtime.StartScene();
    for (int i = 0; i < 10000; ++i) {
        (void)runtime.Routines().StartNow(Sleeper());
    }
    runtime.RunFrame();
    for (auto _ : state) {
        runtime.RunFrame();
    }
}
BENCHMARK(BM_RoutinesWaitingPerFrame)->Unit(benchmark::kMicrosecond);

Routine Napper(double seconds) {
    for (;;) {
        co_await WaitSeconds{seconds};
    }
}

// 10,000 routines waiting on seconds (1 to 10 s, spread), each resumed when its wait is due.
void BM_RoutinesWaitingOnSecondsResumedWhenDue(benchmark::State& state) {
    VirtualClock clock;
    Runtime runtime(clock);
    runtime.StartScene();
    for (int i = 0; i < 10000; ++i) {
        (void)runtime.Routines().StartNow(Napper(1.0 + (i % 541) / 60.0));
    }
    runtime.RunFrame();
    for (auto _ : state) {
        runtime.RunFrame();
    }
}
BENCHMARK(BM_RoutinesWaitingOnSecondsResumedWhenDue)->Unit(benchmark::kMicrosecond);

// Actions through the dispatcher: queued by a producer thread, run by the main thread.
void BM_DispatcherThroughput(benchmark::State& state) {
    VirtualClock clock;
    Runtime runtime(clock);
    runtime.StartScene();
    constexpr int batch = 100000;
    std::int64_t ran = 0;
    for (auto _ : state) {
        std::thread producer([&] {
            for (int i = 0; i < batch; ++i) {
                runtime.Dispatcher().Enqueue([&ran] { ++ran; });
            }
        });
        producer.join();
        runtime.RunFrame();
    }
    state.SetItemsProcessed(ran);
}
BENCHMARK(BM_DispatcherThroughput)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
