// The families of play pictures, each registered by its own file (game_*.cpp).
#pragma once

#include "tools/art/book.h"

namespace art::game {

void AddHero(Book& book);      // "hero"
void AddMonsters(Book& book);  // "pesik", "derevo", "kentavr", "spider"
void AddDragon(Book& book);    // "dragon"
void AddBullets(Book& book);   // player and monster bullets
void AddFloors(Book& book);    // "background1_*", "background2_*"
void AddEffects(Book& book);   // "boom", "blood2", "fireStart", "fireMove", "portal"
void AddBonuses(Book& book);   // "b*" pickups and the HUD weapon "bGun"
void AddHud(Book& book);       // panel, face, radar, sight, crosshair lines, finder
void AddBoss(Book& book);      // "boss", "BossHelthLine"

}  // namespace art::game
