#include "infrastructure/component/molekul/crm/view/project/atom/stage_pictures.h"

namespace {

// A stage picture keeps whatever kind its description came in: text as it is, null as none.
std::optional<QString> stagePictureDesc(const qb::Any& desc) {
    if (desc.is_null()) return std::nullopt;
    if (desc.is_string()) return QString::fromStdString(desc.get<std::string>());
    return QString::fromStdString(desc.dump());
}

}  // namespace

StageMediaItem stageMediaItemOf(const CrmPicture& p) {
    return {.id = p.id.value_or(QString()),
            .url = p.image.value_or(QString()),
            .desc = stagePictureDesc(p.desc),
            .date = p.date,
            .createdBy = p.createdBy.value_or(QString())};
}
