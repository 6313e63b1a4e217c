#pragma once
// The full record of an installation job: lead and project keys, contact and site, surveyors and
// engineers, cost lines with products, survey and installation pictures, history.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/myjobs/myjobs_record_parts.h"

namespace crm {
struct RecordParts;
}

namespace myjobs::installation_detail {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using PurpleUser = ContactUserT<ReplyTag>;
using FluffyUser = UntypedUserT<ReplyTag>;
using EngineerUser = EngineerUserT<ReplyTag>;
using DataContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, FluffyUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using Engineer = shared::EngineerT<ReplyTag, EngineerUser>;
using Category = shared::CategoryT<ReplyTag>;
using SubCategory = shared::SubCategoryT<ReplyTag, Category>;
using Product = shared::ProductT<ReplyTag, SubCategory>;
using Cost = CostT<ReplyTag, Product>;
using ImageInstallationUser = shared::ImageUserT<ReplyTag>;
// The two differ only in `building_id`: text for a survey picture, whatever came otherwise.
using ImageSurvey = JobUserPictureT<ReplyTag, std::optional<QString>, ImageInstallationUser>;
using ImageInstallation = JobUserPictureT<ReplyTag, qb::Any, ImageInstallationUser>;
using History = shared::HistoryT<ReplyTag>;

struct DataInstallation : JobProjectHeadT<ReplyTag> {
    std::optional<DataContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Cost> costs;
    QList<ImageSurvey> imageSurveys;
    QList<History> histories;
    QList<ImageInstallation> imageInstallations;
    // The installation pictures in the lead's picture rows, which the report view reads on every
    // host, made once as the reply is read (on a worker for a large reply); never written back.
    std::shared_ptr<const crm::RecordParts> parts;
    bool afterRead();
    static constexpr auto fields = std::tuple_cat(
        JobProjectHeadT<ReplyTag>::fields,
        std::tuple{
            qb::field("contact", &DataInstallation::contact),
            qb::field("contact_address", &DataInstallation::contactAddress),
            qb::field("surveyors", &DataInstallation::surveyors),
            qb::field("engineers", &DataInstallation::engineers),
            qb::field("costs", &DataInstallation::costs),
            qb::field("image_surveys", &DataInstallation::imageSurveys),
            qb::field("histories", &DataInstallation::histories),
            qb::field("image_installations", &DataInstallation::imageInstallations)});
};

struct MyJobsInstallationDetailResponse : Envelope<DataInstallation> {};

}  // namespace myjobs::installation_detail

namespace myjobs {
using DataInstallation = installation_detail::DataInstallation;
using MyJobsInstallationDetailResponse = installation_detail::MyJobsInstallationDetailResponse;
}  // namespace myjobs
