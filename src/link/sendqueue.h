#pragma once

#include "core/sendmesstr.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

// The requests waiting for the communication worker, oldest first, each with
// its merge key (SendRules::mergeKey; empty for a request that never
// merges). The send stage adds, the worker takes and clears, each from its
// own thread; every operation holds the queue's own lock for its whole work.
//
// Merging: a newer request with the key of a waiting one supersedes it. It
// takes the waiting one's place only while nothing for the same destination
// waits behind it; otherwise the waiting one is dropped and the newer one
// goes to the back. So a request never overtakes a queued request for the
// same destination (a block write that carries the same field, say), and the
// last value the user set is the last one the device applies; a stream of
// edits of one control with nothing else waiting still collapses into one.
//
// Report requests (SendMesStr::isReportRequest) have no key and set nothing:
// they never count as waiting behind a request, and when a request moves to
// the back, the reports for its destination that waited behind the
// superseded one move behind it. So a report is reached only once every
// request queued before it for its destination, or the request that
// superseded it, has been taken.
//
// A close request (SendMesStr::closesLink) marks where the link closes:
// nothing queued behind it merges into a request before it, so what waits
// before the close is what goes out before it.
class SendQueue
{
public:
    enum class Placement { Appended, MergedInPlace, MovedToBack };

    Placement add(const SendMesStr &request, const QByteArray &key);
    // The first request, removed; an empty record when nothing waits, or
    // when a close request is first: it stays for takeThroughClose.
    SendMesStr takeFirst();
    // When a close request waits: every request before it, removed with
    // it, and *closes true; else nothing changes and *closes is false.
    QList<SendMesStr> takeThroughClose(bool *closes);
    // Every request, close requests among them, removed.
    QList<SendMesStr> takeAll();
    // Both return the report requests they dropped: their askers learn
    // that the requests before them were lost.
    QList<SendMesStr> clear();
    // Drops every waiting request for one destination.
    QList<SendMesStr> clearFor(const QString &portType, const QString &ip);

    // Copies, for diagnostics and tests.
    QList<SendMesStr> requests() const;
    int size() const;

private:
    int lastCloseLocked() const;  // -1: none

    mutable std::mutex m_lock;
    QList<SendMesStr> m_requests;
    QList<QByteArray> m_keys;  // m_keys[i] is the merge key of m_requests[i]
};
