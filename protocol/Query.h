#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tendrio::protocol {

/// The most documents that a query or a list may return.
constexpr int MaxResultDocuments = 1000;

enum class Comparison { Less, AtMost, AtLeast, Greater };
enum class Order { Ascending, Descending };

struct Filter {
    Comparison comparison = Comparison::AtLeast;
    std::int64_t bound = 0;
};

/// The documents of a board that hold an integer in `field`, ordered by it. Ties go by document ID, in the same
/// direction. A count ignores the order and the limit.
///
///     Query{.collection = "scores", .field = "endless", .filter = Filter{Comparison::Greater, 120}, .limit = 5}
struct Query {
    std::string collection;
    std::string field;
    std::optional<Filter> filter = std::nullopt;
    Order order = Order::Ascending;
    int limit = MaxResultDocuments;
};

} // namespace tendrio::protocol
