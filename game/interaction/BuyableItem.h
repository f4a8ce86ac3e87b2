#pragma once
// The price tag of an object for sale. The object is on sale while this component is enabled;
// the targeting shows the price and the interact button buys instead of picking up.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class BuyableItem : public engine::Component {
 public:
  int price = 100;
  // True: the object itself is sold once and becomes an ordinary object. False: each purchase
  // hands out a copy and the displayed object stays on the shelf.
  bool oneTimePurchase = true;
  // True: the object's own Interact takes the money, not the purchase.
  bool notInstant = false;

  // "100 $".
  std::string GetFormattedPrice() const;

  void Report(engine::ReportFields& fields) const override;
};

}  // namespace game
