#pragma once
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"

namespace product {
using SubCategoryListResponseModel = ListResponse<DataSubCategory>;
}
