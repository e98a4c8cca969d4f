#pragma once
// The heads-up model: the one channel between the battle's systems and the heads-up display. The
// systems write these values, the display listens to them; a value announces only real changes, at once,
// inside the write. One model per battle, published as BattleServices::uiModel().
//
//   healthCurrent  the player's current health, kept within 0..healthMax   (heads-up feed)
//   healthMax      the player's maximum health                             (heads-up feed)
//   money          the profile's money, 0..99999                           (heads-up feed)
//   weapon         the equipped weapon's name: "Pistol", "Rifle", "Shotgun" (heads-up feed)
//   ammo           rounds left in the magazine                             (heads-up feed)
//   speedPowerup   a speed power-up is active                              (heads-up feed)
//   turboPowerup   a turbo power-up is active                              (heads-up feed)
//   reloading      a reload runs                                           (reload system)
// Before the first player is written the numbers are 0, the flags false and weapon is none.
#include "framework/utility/BindableBoolean.h"
#include "framework/utility/BindableInt.h"
#include "framework/utility/BindableString.h"

class UiModel {
public:
    BindableInt healthCurrent;
    BindableInt healthMax;
    BindableInt money;
    BindableString weapon;
    BindableInt ammo;
    BindableBoolean speedPowerup;
    BindableBoolean turboPowerup;
    BindableBoolean reloading;
};
