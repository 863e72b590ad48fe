#pragma once

// Seconds on a clock that only moves forward (unaffected by changes of the wall clock),
// for rate limits. Tests pin and advance it.
class MonotonicClock {
public:
    static double seconds();

    static void pin(double seconds);
    static void advance(double seconds);
    static void unpin();

private:
    MonotonicClock() = delete;
};
