/*
 * Holds the two flags as process-wide atomics, cleared at start; each accessor is one sequentially
 * consistent load or store.
 */
#include "runstate.h"

#include <atomic>

namespace {
std::atomic_bool g_stopMedia{false};
std::atomic_bool g_pause{false};
}

bool RunState::stopMediaFlag() { return g_stopMedia.load(); }
void RunState::setStopMediaFlag(bool on) { g_stopMedia.store(on); }
bool RunState::pauseFlag() { return g_pause.load(); }
void RunState::setPauseFlag(bool on) { g_pause.store(on); }
