// A helper thread that acts for the main flow while it waits on the database: what the reports
// hold back goes to their files during a long statement instead of after it.
#pragma once

// From then on, a helper thread calls `action(contexte)` once the main flow has stayed inside one wait
// (between entrer_attente and sortir_attente) for about `periode_ms`, then every `periode_ms`
// while that wait lasts; never while the main flow is outside a wait, so that `action` may use
// what the main flow uses between waits. Called once at most.
void veiller_attentes(void (*action)(void*), void* contexte, int periode_ms);

// Around every call that may wait long (a statement, a connection). sortir_attente waits for an
// action under way to end. Without veiller_attentes, each costs one test.
void entrer_attente();
void sortir_attente();
