#pragma once
// Path and query building on a URI, as the finance service composes its addresses.
#include "platform/url_encoding.h"

#include <QStringList>
#include <QUrl>

namespace DynamicUriExtension {
// Appends each text to the path as it stands (each brings its own "/"); characters a path
// cannot hold are percent-encoded.
QUrl withPaths(const QUrl& uri, const QStringList& paths);
// Replaces the whole query with the pairs, in order, form-encoded; an empty value writes the key
// alone.
QUrl withQuery(const QUrl& uri, const qb::Pairs& query);
}  // namespace DynamicUriExtension
