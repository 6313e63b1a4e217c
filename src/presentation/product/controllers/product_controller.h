#pragma once
#include "platform/controller.h"

// The controller of its page; its state and calls come with the page's content.
class ProductController : public qb::Controller {
public:
    using qb::Controller::Controller;
};
