#include "datalayers/models/crm/lead_detail_response_model.h"

#include "datalayers/models/crm/crm_record_parts.h"
#include "platform/money.h"

namespace crm::lead_detail {

bool Cost::afterRead() {
    if (!qty) return false;
    // A price that no reading makes a whole amount leaves this line's figures empty; the rest of
    // the record still loads.
    unitPrice = price ? qb::priceWithoutZeroCents(*price) : std::nullopt;
    lineTotal = unitPrice ? qb::checkedProduct(*qty, *unitPrice) : std::nullopt;
    return true;
}

}  // namespace crm::lead_detail

// The record screens' parts of a bid, project or job record (crm_record_parts.h): read here, with
// the lead's own types.
namespace crm {

namespace {

struct InstallationPictures {
    QList<lead_detail::Cover> pictures;
    static constexpr auto fields = std::tuple{qb::field("image_installations", &InstallationPictures::pictures)};
};

struct RecordPictures {
    QList<lead_detail::Cover> pictures;
    static constexpr auto fields = std::tuple{qb::field("images", &RecordPictures::pictures)};
};

template <class Pictures>
std::optional<QList<lead_detail::Cover>> picturesOf(const qb::Json& data) {
    auto read = qb::fromJson<Pictures>(data);
    if (!read) return std::nullopt;
    return std::move(read->pictures);
}

}  // namespace

std::shared_ptr<const RecordParts> readRecordParts(const qb::Json& reply, PicturesKey key, bool picturesOnly) {
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return nullptr;
    auto parts = std::make_shared<RecordParts>();
    parts->pictures = key == PicturesKey::ImageInstallations ? picturesOf<InstallationPictures>(*data)
                                                             : picturesOf<RecordPictures>(*data);
    if (!picturesOnly) parts->people = qb::fromJson<record_parts::People>(*data);
    return parts;
}

}  // namespace crm
