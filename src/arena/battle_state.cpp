/*
 * Holds the one battle record and the opening caption's state, all zero until a battle starts.
 */
#include "arena/battle_state.h"

BattleState battle;
int32_t cutInAlpha;
int32_t startCutInActive;
