/*
 * Formats the price as text and reports the component's enabled state as being on sale.
 */
#include "game/interaction/BuyableItem.h"

namespace game {

std::string BuyableItem::GetFormattedPrice() const { return std::to_string(price) + " $"; }

void BuyableItem::Report(engine::ReportFields& fields) const {
  fields.Set("price", price);
  fields.Set("onSale", Enabled());
}

}  // namespace game
