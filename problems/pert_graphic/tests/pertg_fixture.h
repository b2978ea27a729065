// Tasks for the graphic PERT program's tests, set straight into the
// working copy.
#pragma once
#include <cstring>
#include <initializer_list>

#include "pertg_task.h"

struct ActivityData {
    int start, end;
    float a, m, b;
    const char *name;
};

// n events at distinct places of the drawing area, and the activities in
// the order given, each label at the middle of its arc.
inline void set_task(int n, std::initializer_list<ActivityData> activities) {
    prog_clear_task();
    PertTask &t = g_pertg_task;
    t.vertex_count = static_cast<int16_t>(n);
    for (int i = 0; i < n; ++i)
        t.vertices[i] = Vertex{static_cast<int16_t>(80 + 55 * i), static_cast<int16_t>(i % 2 ? 330 : 200), 0};
    int k = 0;
    for (const ActivityData &d : activities) {
        PertActivity &a = t.activities[k++];
        a.start = static_cast<int16_t>(d.start);
        a.end = static_cast<int16_t>(d.end);
        a.optimistic = d.a;
        a.most_likely = d.m;
        a.pessimistic = d.b;
        std::strcpy(a.name, d.name);
    }
    t.activity_count = static_cast<int16_t>(k);
}

// The project of the examples' BUDOWA.Z72: critical path A, C, F with
// expected times 3 + 5 + 6 and variances 4/36 + 16/36 + 16/36.
inline void set_budowa() {
    set_task(6, {{1, 2, 2, 3, 4, "A"},
                 {1, 3, 1, 2, 3, "B"},
                 {2, 4, 3, 5, 7, "C"},
                 {2, 5, 2, 4, 12, "D"},
                 {3, 4, 1, 4, 7, "E"},
                 {4, 6, 4, 6, 8, "F"},
                 {5, 6, 1, 2, 9, "G"}});
}

// Two critical paths of 20: A, C (variance 4/9 + 0) and B, D (16 + 1).
inline void set_two_paths() {
    set_task(4, {{1, 2, 8, 10, 12, "A"}, {1, 3, 1, 10, 25, "B"}, {2, 4, 10, 10, 10, "C"}, {3, 4, 6, 9, 12, "D"}});
}
