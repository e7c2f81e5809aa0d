// The script host is built twice from one source: the full variant (KOV_QNSCRIPT_FULL=1, for
// scriptKit) and the reduced one (for lcRemoteDesk). Each variant lives in its own inline
// namespace, so that both can share a process without their classes colliding.
#pragma once

#ifndef KOV_QNSCRIPT_FULL
#error "define KOV_QNSCRIPT_FULL as 1 (full script host) or 0 (reduced script host)"
#endif

#if KOV_QNSCRIPT_FULL
#define KOV_QNSCRIPT_NS qnfull
#else
#define KOV_QNSCRIPT_NS qnreduced
#endif
