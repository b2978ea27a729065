// Tasks written as tables of activities, for the tests of the PERT library.
#pragma once
#include <initializer_list>

#include "pertt_task.h"

struct Row {
    int start, end;
    double a, m, b;
};

inline PertTextTask make_task(int events, std::initializer_list<Row> rows) {
    PertTextTask t{};
    t.event_count = static_cast<int16_t>(events);
    for (const Row &r : rows) {
        PertTextActivity &x = t.activities[t.activity_count++];
        x.start = static_cast<int16_t>(r.start);
        x.end = static_cast<int16_t>(r.end);
        x.optimistic = r.a;
        x.most_likely = r.m;
        x.pessimistic = r.b;
    }
    return t;
}
