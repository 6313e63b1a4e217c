#pragma once
// One page of the installation jobs of the signed-in engineer.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/myjobs/myjobs_record_parts.h"

namespace myjobs::installation_list {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

// The contact's user (`middle_name` as it came) and an engineer's or surveyor's user; their
// region names, ids and one-time password are texts here. The password is never kept.
using PurpleUser = shared::ClientUserT<ReplyTag>;
using EngineerUser = shared::SurveyorUserT<ReplyTag>;
using DatumContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, EngineerUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using Engineer = shared::EngineerT<ReplyTag, EngineerUser>;
using Image = JobPictureT<ReplyTag, std::optional<QString>, std::optional<QString>>;
using History = shared::HistoryT<ReplyTag>;

// One installation job.
struct Datum : JobHeadT<ReplyTag> {
    std::optional<DatumContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Image> images;
    QList<History> histories;
    QList<qb::Any> imageInstallations;
    static constexpr auto fields = std::tuple_cat(
        JobHeadT<ReplyTag>::fields,
        std::tuple{
            qb::field("contact", &Datum::contact),
            qb::field("contact_address", &Datum::contactAddress),
            qb::field("surveyors", &Datum::surveyors),
            qb::field("engineers", &Datum::engineers),
            qb::field("images", &Datum::images),
            qb::field("histories", &Datum::histories),
            qb::field("image_installations", &Datum::imageInstallations)});
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct MyJobsInstallationListResponse : Envelope<Data> {};

}  // namespace myjobs::installation_list

namespace myjobs {
using MyJobsInstallationListResponse = installation_list::MyJobsInstallationListResponse;
}  // namespace myjobs
