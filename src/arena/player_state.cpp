/*
 * Defines the one player record, zeroed until a battle start fills it.
 */
#include "arena/player_state.h"

Player player;
