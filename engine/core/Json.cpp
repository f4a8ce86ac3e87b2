/*
 * Wraps a parsed JSON document in small read-only nodes that can be copied cheaply. Parse makes
 * the root, and lookups return further nodes that share ownership of the document. A failed lookup
 * gives a null node instead of an error, so a chain of lookups can run to its end and the final As
 * call answers with its fallback.
 */
#include "engine/core/Json.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

// A node keeps the whole document alive and points at one value inside it.
struct JsonNode::Impl {
  // Null for a node that stands for no document; `value` then points at the static null, so it can
  // be read without a check.
  std::shared_ptr<const nlohmann::json> document;
  const nlohmann::json* value;
};

namespace {
const nlohmann::json& Null() {
  static const nlohmann::json null;
  return null;
}
}  // namespace

JsonNode::JsonNode() : impl_(std::make_shared<Impl>(Impl{nullptr, &Null()})) {}
JsonNode::~JsonNode() = default;
JsonNode::JsonNode(const JsonNode&) = default;
JsonNode& JsonNode::operator=(const JsonNode&) = default;
JsonNode::JsonNode(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

std::optional<JsonNode> JsonNode::Parse(std::string_view text, std::string* error) {
  try {
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    return JsonNode(std::make_shared<Impl>(Impl{doc, doc.get()}));
  } catch (const nlohmann::json::exception& e) {
    // Written only on failure, and the caller may pass nullptr.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

bool JsonNode::IsNull() const { return impl_->value->is_null(); }
bool JsonNode::IsObject() const { return impl_->value->is_object(); }
bool JsonNode::IsArray() const { return impl_->value->is_array(); }
bool JsonNode::IsString() const { return impl_->value->is_string(); }
// True for signed and unsigned integers, but not for 5.0, which is parsed as floating point.
bool JsonNode::IsInteger() const { return impl_->value->is_number_integer(); }
bool JsonNode::IsNumber() const { return impl_->value->is_number(); }
bool JsonNode::IsBool() const { return impl_->value->is_boolean(); }

bool JsonNode::Has(std::string_view key) const {
  return IsObject() && impl_->value->find(key) != impl_->value->end();
}

JsonNode JsonNode::operator[](std::string_view key) const {
  if (!IsObject()) return JsonNode();
  auto it = impl_->value->find(key);
  if (it == impl_->value->end()) return JsonNode();
  // Copying the document pointer keeps `value` valid even after the node it came from is gone.
  return JsonNode(std::make_shared<Impl>(Impl{impl_->document, &*it}));
}

JsonNode JsonNode::At(size_t index) const {
  if (!IsArray() || index >= impl_->value->size()) return JsonNode();
  return JsonNode(std::make_shared<Impl>(Impl{impl_->document, &(*impl_->value)[index]}));
}

size_t JsonNode::Size() const {
  return (IsArray() || IsObject()) ? impl_->value->size() : 0;
}

int JsonNode::AsInt(int fallback) const {
  const auto& v = *impl_->value;
  // Must come before the signed case, because is_number_integer is true for unsigned values too
  // and 18446744073709551615 would turn into -1 as an int64_t. Values too large for int, such as
  // 3000000000, give the fallback and are not cut down.
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<int64_t>();
    return (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) ? static_cast<int>(i)
                                                                                           : fallback;
  }
  // Floating-point numbers end here as well, even whole ones such as 5.0.
  return fallback;
}

double JsonNode::AsNumber(double fallback) const {
  // Integers are accepted and converted; those beyond 2^53 may lose their last digits.
  return impl_->value->is_number() ? impl_->value->get<double>() : fallback;
}

bool JsonNode::AsBool(bool fallback) const {
  return impl_->value->is_boolean() ? impl_->value->get<bool>() : fallback;
}

std::string JsonNode::AsString(std::string_view fallback) const {
  return impl_->value->is_string() ? impl_->value->get<std::string>() : std::string(fallback);
}

}  // namespace engine
