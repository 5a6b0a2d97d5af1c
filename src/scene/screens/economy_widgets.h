#pragma once
// Pieces shared by the store and the pop-ups around coins, so that a price, a free-coins offer
// and a close button look the same wherever a child meets them.
#include <string>

#include "engine/game_object.h"

namespace scene::screens::economy {

// The pop-up's card: cream, rounded, with a white rim.
engine::GameObject& Card(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                         engine::Vec2 size);
// The big red cross in a corner; named "CloseButton".
engine::GameObject& CloseCross(engine::GameObject& parent, engine::Vec2 pos);
// Whether the screens offer free coins for a video: not when the game has no ads, where the
// button would lead nowhere.
bool AdOffers();
// 🎬 +15 🪙 on orange: a video for free coins, hidden when there are no ads. Its Action list is
// empty.
engine::GameObject& FreeCoinsButton(engine::GameObject& parent, const std::string& name,
                                    engine::Vec2 pos, engine::Vec2 size);
// A coin and an amount side by side, centred on `pos`; returns the amount's label.
engine::GameObject& CoinAmount(engine::GameObject& parent, const std::string& labelName,
                               engine::Vec2 pos, int amount, float fontSize, engine::Color color);
// A green buy button: the item (none when empty) and a price tag with a coin and the price.
// Its Action list is empty.
engine::GameObject& BuyButton(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                              engine::Vec2 size, const std::string& item, int price);
// The barcode reader as the till draws it, a hand scanner `width` wide.
engine::GameObject& ScannerPicture(engine::GameObject& parent, const std::string& name,
                                   engine::Vec2 pos, float width);

}  // namespace scene::screens::economy
