#pragma once
// Where a cached dataset's rows come from and where its changes go: packets of rows
// in, batches of net changes out. The provider over a database source is one such
// source; any other keeps its rows in the same row layout.

#include "data/ChangeLog.h"
#include "data/DataPacket.h"

#include <QFlags>
#include <QString>

#include <cstdint>
#include <vector>

class TClientDataSet;

// The answer to a row that failed while changes were applied.
enum class TResolverResponse { rrSkip, rrAbort, rrMerge, rrApply, rrIgnore };

// The outcome of writing a batch of changes.
struct ApplyResult {
    int errorCount = 0;                       // the failed rows that were counted
    std::vector<std::uint32_t> appliedRowIds; // rows durably written
};

class RowSource {
public:
    enum class RequestFlag { grMetaData = 1, grReset = 2 };
    Q_DECLARE_FLAGS(RequestFlags, RequestFlag)

    virtual ~RowSource() = default;

    // Hands out up to count rows (-1: all that remain) from the source's current
    // row; the packet always describes the columns. A count of 0 with grReset only
    // starts the count again. A non-empty command text asks for another statement.
    virtual DataPacket GetRecords(int count, RequestFlags flags, const QString& commandText) = 0;
    // Lets go of what the source holds open and starts the count again.
    virtual void Reset() = 0;
    // Writes the batch; maxErrors -1 allows any number of failed rows. The rows
    // written are kept only when the failures do not exceed maxErrors.
    virtual ApplyResult ApplyUpdates(TClientDataSet& dataSet, const UpdateBatch& batch, int maxErrors) = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(RowSource::RequestFlags)
