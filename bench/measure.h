#pragma once
// Clocks and counters shared by the game's frame bench and the bare SDL2 program, so that both
// are measured by the same code. Under callgrind (--instr-atstart=no) only the frames between
// BeginMeasuredFrames and EndMeasuredFrames are counted.
#include <sys/resource.h>
#include <time.h>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TT_BENCH_CALLGRIND_START() CALLGRIND_START_INSTRUMENTATION
#define TT_BENCH_CALLGRIND_STOP() CALLGRIND_STOP_INSTRUMENTATION
#define TT_BENCH_CALLGRIND_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define TT_BENCH_CALLGRIND_START() ((void)0)
#define TT_BENCH_CALLGRIND_STOP() ((void)0)
#define TT_BENCH_CALLGRIND_TOGGLE() ((void)0)
#endif

namespace bench {

inline double Seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Process CPU counts every thread (a GL driver's or SDL's own threads too).
inline double ProcessCpu() {
  return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}
inline double ThreadCpu() {
  return Seconds(CLOCK_THREAD_CPUTIME_ID);
}
inline double Wall() {
  return Seconds(CLOCK_MONOTONIC);
}

inline long MaxRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One measured stretch of frames: process CPU, wall time, and the main thread's CPU split
// into two parts (the game's step and its drawing, or the bare program's drawing alone).
class FrameMeter {
 public:
  void Begin() {
    TT_BENCH_CALLGRIND_START();
    cpu0_ = ProcessCpu();
    wall0_ = Wall();
  }
  void End(int frames) {
    cpu_ = ProcessCpu() - cpu0_ - outCpu_;
    wall_ = Wall() - wall0_ - outWall_;
    TT_BENCH_CALLGRIND_STOP();
    frames_ = frames;
  }
  // Main-thread CPU spent in one part of a frame.
  template <class F>
  void TimePart(int part, const F& work) {
    const double t0 = ThreadCpu();
    work();
    parts_[part] += ThreadCpu() - t0;
  }
  // Work of the bench's own between measured frames (writing down what was drawn): its
  // process CPU and wall time are taken off, and callgrind does not count it.
  template <class F>
  void Exclude(const F& work) {
    TT_BENCH_CALLGRIND_TOGGLE();
    const double cpu = ProcessCpu(), wall = Wall();
    work();
    outCpu_ += ProcessCpu() - cpu;
    outWall_ += Wall() - wall;
    TT_BENCH_CALLGRIND_TOGGLE();
  }
  // key=value on one line, microseconds per frame; bench/run.sh reads these.
  void Print(const char* partA, const char* partB) const {
    const double n = frames_ > 0 ? frames_ : 1;
    std::printf("frames=%d cpu_us=%.1f wall_us=%.1f %s_us=%.1f %s_us=%.1f maxrss_kb=%ld", frames_,
                cpu_ * 1e6 / n, wall_ * 1e6 / n, partA, parts_[0] * 1e6 / n, partB,
                parts_[1] * 1e6 / n, MaxRssKb());
  }

 private:
  double cpu0_ = 0, wall0_ = 0, cpu_ = 0, wall_ = 0, outCpu_ = 0, outWall_ = 0;
  double parts_[2] = {0, 0};
  int frames_ = 0;
};

}  // namespace bench
