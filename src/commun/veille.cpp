// The watch over the main flow's waits: one helper thread, and a state word that the main flow
// sets with two atomic operations per wait, so that a short statement pays no system call.
#include "commun/veille.h"

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "commun/plateforme.h"

namespace {

// HORS: the main flow is outside a wait; DEDANS: inside one; ACTION: inside one, and the helper
// is running the action, which the main flow waits for before it leaves the wait.
enum : int { HORS, DEDANS, ACTION };
std::atomic<int> etat{HORS};
// The number of the wait in progress: the helper acts on a wait it has seen at two of its turns.
std::atomic<unsigned> numero_attente{0};
bool veille_active = false;

void veiller(void (*action)(void*), void* contexte, int periode_ms) {
  laisser_arrets_au_fil_principal();
  unsigned vue = numero_attente.load(std::memory_order_relaxed) - 1;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(periode_ms));
    unsigned numero = numero_attente.load(std::memory_order_relaxed);
    int attendu = DEDANS;
    if (numero == vue && etat.compare_exchange_strong(attendu, ACTION, std::memory_order_acquire)) {
      // The main flow may have left that wait and entered the next one just before.
      if (numero_attente.load(std::memory_order_relaxed) == numero) action(contexte);
      etat.store(DEDANS, std::memory_order_release);
    }
    vue = numero;
  }
}

}  // namespace

void veiller_attentes(void (*action)(void*), void* contexte, int periode_ms) {
  if (veille_active) return;
  try {
    std::thread(veiller, action, contexte, periode_ms).detach();
    veille_active = true;
  } catch (const std::system_error&) {
    // No thread: what is held back waits for the end of the wait, as without the watch.
  }
}

void entrer_attente() {
  if (!veille_active) return;
  numero_attente.fetch_add(1, std::memory_order_relaxed);
  etat.store(DEDANS, std::memory_order_release);
}

void sortir_attente() {
  if (!veille_active) return;
  int attendu = DEDANS;
  while (!etat.compare_exchange_weak(attendu, HORS, std::memory_order_acquire)) {
    if (attendu == HORS) return;
    if (attendu == ACTION) std::this_thread::yield();
    attendu = DEDANS;
  }
}
