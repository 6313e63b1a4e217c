#pragma once
// The paging records of the billing list replies: `Meta` and `Link` serve both the contract and
// the invoice list; each list reply declares its own all-text `Links` from the template below.
#include "datalayers/models/global/paged_list.h"

namespace finance {

using Meta = PageMeta;
using Link = PageLink;

// The neighbouring pages' URLs, every key a text (a number in `prev` fails the reply).
template <class Tag>
struct TextLinksT {
    std::optional<QString> first;
    std::optional<QString> last;
    std::optional<QString> prev;
    std::optional<QString> next;
    static constexpr auto fields = std::tuple{
        qb::field("first", &TextLinksT::first),
        qb::field("last", &TextLinksT::last),
        qb::field("prev", &TextLinksT::prev),
        qb::field("next", &TextLinksT::next)};
};

}  // namespace finance
