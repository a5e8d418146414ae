// The effect numbers the game requests, named by what they are for
// (the heartbeat, played on its own handle, is kHeartbeatEffect in sound_control.h).
#pragma once

constexpr int kSoundHover = 1;  // menu hover; also the air strike's early warning
constexpr int kSoundConfirm = 2;
constexpr int kSoundBack = 3;
constexpr int kSoundGlass = 4;  // the skill's glass; also the player's hurt sound
constexpr int kSoundReload = 5;
constexpr int kSoundDamage = 6;  // hurt by an enemy blast
constexpr int kSoundEquip = 7;
constexpr int kSoundEmpty = 8;
constexpr int kSoundSettingChanged = 11;
constexpr int kSoundGetAmmunition = 13;
constexpr int kSoundGetSkill = 14;
constexpr int kSoundGetHealth = 15;
constexpr int kSoundEnemyDeath = 38;
constexpr int kSoundRocket = 40;
constexpr int kSoundShotHit = 41;
constexpr int kSoundSkillEnd = 50;
constexpr int kSoundFirstGunshot = 70;  // plus the weapon number
constexpr int kSoundExplosion = 100;
