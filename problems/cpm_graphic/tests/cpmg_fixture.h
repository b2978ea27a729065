// Tasks for the tests, written the way a student reads them: events by
// their centres, activities as (start, end, normal time, crash time,
// normal cost, crash cost), named "A", "B", ... in the order given.
#pragma once
#include <cstring>
#include <initializer_list>

#include "cpmg.h"
#include "graphicshell.h"

struct Act {
    int start, end, normal_time, crash_time, normal_cost, crash_cost;
};

inline CpmTask make_task(int events, std::initializer_list<Act> acts, int time_cost = 1) {
    CpmTask t{};
    t.time_cost = static_cast<int16_t>(time_cost);
    t.vertex_count = static_cast<int16_t>(events);
    for (int k = 0; k < events; ++k)
        t.vertices[k] = {static_cast<int16_t>(60 + 60 * k), static_cast<int16_t>(150 + 30 * (k % 3)), 0};
    int i = 0;
    for (const Act &a : acts) {
        CpmActivity &r = t.activities[i];
        r = {};
        r.start = static_cast<int16_t>(a.start);
        r.end = static_cast<int16_t>(a.end);
        r.normal_time = static_cast<int16_t>(a.normal_time);
        r.crash_time = static_cast<int16_t>(a.crash_time);
        r.normal_cost = static_cast<int16_t>(a.normal_cost);
        r.crash_cost = static_cast<int16_t>(a.crash_cost);
        r.label_pos = 0.5f;
        r.name[0] = static_cast<char>('A' + i);
        ++i;
    }
    t.activity_count = static_cast<int16_t>(i);
    return t;
}

// Makes the task the working copy, with its crash data.
inline void use_task(const CpmTask &t) {
    g_cpm_task = t;
    cpmg_compute_crash_data();
    g_cpm_model_ready = 0;
}

// The example network of the package (examples/BUDOWA.Z70): two critical
// paths 1-2-4-5 and 1-3-4-5 of 12, and 1-2-5 of 11.
inline CpmTask budowa() {
    CpmTask t = make_task(5, {{1, 2, 4, 2, 10, 30},
                              {1, 3, 3, 2, 20, 25},
                              {2, 4, 5, 3, 30, 50},
                              {2, 5, 7, 5, 10, 16},
                              {3, 4, 6, 4, 15, 23},
                              {4, 5, 3, 2, 40, 52}});
    const int16_t xs[] = {80, 200, 200, 360, 496}, ys[] = {263, 360, 170, 263, 263};
    for (int k = 0; k < 5; ++k) t.vertices[k] = {xs[k], ys[k], 0};
    return t;
}
