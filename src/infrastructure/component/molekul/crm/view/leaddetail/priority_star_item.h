#pragma once
// The item of the three-star priority rating of the record panels: an amber star.
#include <QIcon>

QIcon priorityStarItem(int index);
