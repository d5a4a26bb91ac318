// Result codes of the HTML page toolkit.
#pragma once

#include "platform/ktx_status.h"

constexpr KtxStatus HTK_ERR_ARGUMENT = 0x400001u;
constexpr KtxStatus HTK_ERR_POINTER = 0x400002u;
// The tables of the layout: kept inside the toolkit, the load answers the
// non-fatal statuses below instead.
constexpr KtxStatus HTK_ERR_LINKS_FULL = 0x400003u;
constexpr KtxStatus HTK_ERR_COMMENTS_FULL = 0x400004u;

constexpr KtxStatus HTK_NO_PREVIOUS_LINK = 0x10400001u;
constexpr KtxStatus HTK_NO_NEXT_LINK = 0x10400002u;
constexpr KtxStatus HTK_NO_PREVIOUS_COMMENT = 0x10400003u;
constexpr KtxStatus HTK_AT_LAST_COMMENT = 0x10400004u;
constexpr KtxStatus HTK_COMMENT_NOT_FOUND = 0x10400005u;
constexpr KtxStatus HTK_TEXT_NOT_FOUND = 0x10400006u;
constexpr KtxStatus HTK_NO_LINK_AT_POINT = 0x10400007u;
constexpr KtxStatus HTK_TOO_MANY_COMMENTS = 0x10400008u;
constexpr KtxStatus HTK_TOO_MANY_LINKS = 0x10400009u;
