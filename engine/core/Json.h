#pragma once
// Reading JSON into plain records. A JsonNode is a read-only view of one value of a parsed
// document; asking for a member that is absent or of another type gives the caller's default,
// so readers fill their records without any exception reaching them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonNode {
 public:
  JsonNode();  // the null value
  ~JsonNode();
  JsonNode(const JsonNode&);
  JsonNode& operator=(const JsonNode&);

  // The document, or nothing with `error` describing where the text is malformed.
  static std::optional<JsonNode> Parse(std::string_view text, std::string* error = nullptr);

  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsInteger() const;
  bool IsNumber() const;
  bool IsBool() const;

  bool Has(std::string_view key) const;
  // A member of an object (null when absent or not an object).
  JsonNode operator[](std::string_view key) const;
  // An element of an array (null when out of range or not an array).
  JsonNode At(size_t index) const;
  size_t Size() const;  // elements of an array, members of an object, else 0

  // Integers must fit the type; otherwise the fallback is returned.
  int AsInt(int fallback = 0) const;
  double AsNumber(double fallback = 0.0) const;
  bool AsBool(bool fallback = false) const;
  std::string AsString(std::string_view fallback = {}) const;

 private:
  struct Impl;
  explicit JsonNode(std::shared_ptr<const Impl> impl);
  std::shared_ptr<const Impl> impl_;
};

}  // namespace engine
