/*
 * Declares a table of libmpv function pointers from a single list of names, so the player can call
 * the library without being linked to it.
 */
#pragma once
// The libmpv functions the player uses, resolved at run time. Only the media layer includes this.
#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

// A further libmpv function has to be added here before the player can call it through the table.
#define QB_MPV_FUNCTIONS(X)                  \
    X(mpv_client_api_version)                \
    X(mpv_error_string)                      \
    X(mpv_create)                            \
    X(mpv_initialize)                        \
    X(mpv_terminate_destroy)                 \
    X(mpv_set_option_string)                 \
    X(mpv_set_property)                      \
    X(mpv_command)                           \
    X(mpv_observe_property)                  \
    X(mpv_wait_event)                        \
    X(mpv_set_wakeup_callback)               \
    X(mpv_render_context_create)             \
    X(mpv_render_context_set_update_callback) \
    X(mpv_render_context_render)             \
    X(mpv_render_context_report_swap)        \
    X(mpv_render_context_free)

namespace qb {

struct MpvApi {
// decltype copies the exact signature from libmpv's header without needing the symbol at link
// time. The "::" is needed because the member has the same name.
#define QB_MPV_MEMBER(name) decltype(&::name) name = nullptr;
    QB_MPV_FUNCTIONS(QB_MPV_MEMBER)
#undef QB_MPV_MEMBER
};

}  // namespace qb
