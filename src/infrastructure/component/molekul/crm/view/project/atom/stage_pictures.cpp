#include "infrastructure/component/molekul/crm/view/project/atom/stage_pictures.h"

namespace {

std::optional<QString> stagePictureDesc(const std::optional<QString>& desc) { return desc; }

// A cover keeps whatever kind its description came in: text as it is, null as none.
std::optional<QString> stagePictureDesc(const qb::Any& desc) {
    if (desc.is_null()) return std::nullopt;
    if (desc.is_string()) return QString::fromStdString(desc.get<std::string>());
    return QString::fromStdString(desc.dump());
}

template <class Picture>
StageMediaItem stageItemOfPicture(const Picture& p) {
    return {.id = p.id.value_or(QString()),
            .url = p.image.value_or(QString()),
            .desc = stagePictureDesc(p.desc),
            .date = p.date,
            .createdBy = p.createdBy.value_or(QString())};
}

}  // namespace

StageMediaItem stageMediaItemOf(const CrmPicture& picture) { return stageItemOfPicture(picture); }

StageMediaItem stageMediaItemOf(const project::project_detail::Image& picture) { return stageItemOfPicture(picture); }
