// Access keys for menu entries made from names (element types, categories, model nodes).
#pragma once

#include <QString>

namespace kformdesigner {

/// text as a menu entry with an access key: "&" in front of the letter preferred (upper
/// case, 0 for none) when text holds it and used does not, else in front of its first ASCII
/// letter that used does not hold (case ignored); the letter goes to used in upper case. An
/// "&" of text is kept as such ("&&"). A text without a free letter gets no key.
[[nodiscard]] QString withAccessKey(const QString& text, QString& used, char preferred = 0);

} // namespace kformdesigner
