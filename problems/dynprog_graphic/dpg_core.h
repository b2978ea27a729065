// Dynamic programming over a staged network drawn on the screen: the task,
// its rules and the backward recursion, without any screen.
//
// The states lie on the boundaries 0 ... N between N stages (stage k
// between boundaries k - 1 and k) and are numbered 1 ... S boundary by
// boundary, boundary 0 first. A decision leads from a state of boundary b
// to a state of boundary b + 1 and carries the stage value of the
// objective, to be maximised (kind 1) or minimised (kind 2).
#pragma once
#include <cstddef>
#include <cstdint>

#include "nd_network.h"

constexpr int DPG_MAX_STAGES = 4;
constexpr int DPG_MAX_BOUNDARY_STATES = 4;
constexpr int DPG_MAX_STATES = ND_MAX_VERTICES;      // 9
constexpr int DPG_MAX_DECISIONS = ND_MAX_DECISIONS;  // 20
constexpr int DPG_MAX_VALUE = 999;

constexpr int DPG_KIND_MAX = 1;
constexpr int DPG_KIND_MIN = 2;

struct DpTask {
    int16_t kind;            // DPG_KIND_MAX or DPG_KIND_MIN
    int16_t state_count;     // S, 1 ... 9
    int16_t decision_count;  // 1 ... 20
    int16_t stage_count;     // N, 1 ... 4
    int16_t states_per_boundary[DPG_MAX_STAGES + 1];
    Vertex states[DPG_MAX_STATES];  // state number k is states[k - 1]
    DpDecision decisions[DPG_MAX_DECISIONS];
};
// The working copy (what the dialogues, the drawing and the solver use) and
// the committed copy the shell keeps across abandoned dialogues.
extern DpTask g_dpg_task;
extern DpTask g_dpg_committed;

// What the recursion knows of a state (slot = state number; slot 0 unused).
constexpr int DPG_OPTIMAL_SIZE = 6;
struct DpStateResult {
    int16_t done;      // its optimal value and decision are known
    int16_t value;     // f(state): the best value of the remaining stages; 0 on the last boundary
    char decision[2];  // the name of the chosen optimal decision
    char optimal[DPG_OPTIMAL_SIZE];  // the names of all its optimal decisions, in table order
    Box value_box;     // where its value label is drawn; all zero until the first drawing
};
extern DpStateResult g_dpg_results[DPG_MAX_STATES + 1];

// 1 when a is strictly better than b for the task's kind.
int dpg_better(int a, int b);
// The boundary of state number s; -1 for a number outside 1 ... S.
int dpg_boundary_of(int s);
int dpg_on_last_boundary(int s);

// The task rules over the working copy: 1 when they all hold, else 0 with
// the first failing rule's message (Mazovia) in `message`.
int dpg_find_fault(char *message, std::size_t size);
// What a task file must hold beyond the rules: S, N and the decision count
// within their limits, every state on a boundary 0 ... N, the states
// numbered boundary by boundary (a boundary never below the one before),
// at most 4 states on a boundary, and decisions named by distinct capital
// letters with values 0 ... 999. 1 when it holds.
int dpg_file_layout_sound();
// The number of states on every boundary, counted from the states.
void dpg_count_boundaries();
// Bubble sort of the decision table (whole records) by start, then end.
void dpg_sort_decisions();
// Names the decisions "A", "B", ... in the order of their (start, end).
void dpg_name_decisions();

// Clears every state's result.
void dpg_clear_results();
// The recursion at one state whose successors are done: f(state), the
// names of its optimal decisions and, as its decision, the first of them.
// Does not mark the state done.
void dpg_evaluate_state(int state);
// The whole recursion at once, from the last boundary back: every state
// evaluated and done.
void dpg_solve_all();
// The first initial state (boundary 0) that no later one beats.
int dpg_best_initial_state();
// 1 when initial state s is beaten by no other initial state.
int dpg_initial_state_optimal(int s);
// The index of the decision leaving state s with the given name, -1 when
// none does.
int dpg_decision_named(int s, const char *name);
// The optimal path from initial state s along the chosen decisions: the
// states it leaves and the decisions it takes (indices), one per stage;
// returns the number of stages it covers.
int dpg_path(int s, int states[DPG_MAX_STAGES], int decisions[DPG_MAX_STAGES]);
// 1 when other solutions are as good as the one along the chosen decisions
// from initial state s: a state on that path has more than one optimal
// decision, or another initial state has the same value.
int dpg_further_solutions(int s);
