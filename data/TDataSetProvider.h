#pragma once
// A provider hands a source's rows to a cached dataset in packets, and writes the
// cached dataset's changes back to the source's table.

#include "data/RowSource.h"
#include "data/TSQLDataSet.h"

#include <QFlags>
#include <QString>

#include <functional>
#include <optional>

enum class TProviderOption {
    poAllowCommandText = 1,
    poReadOnly = 2,
    poDisableInserts = 4,
    poDisableEdits = 8,
    poDisableDeletes = 16,
};
Q_DECLARE_FLAGS(TProviderOptions, TProviderOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TProviderOptions)
enum class TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

class EUpdateError;

class TDataSetProvider final : public RowSource {
public:
    explicit TDataSetProvider(TCustomSQLDataSet* dataSet = nullptr) : DataSet(dataSet) {}

    QString Name;
    TCustomSQLDataSet* DataSet = nullptr;
    TProviderOptions Options;
    TUpdateMode UpdateMode = TUpdateMode::upWhereAll;

    // Hands out up to count rows (-1: all that remain) from the source's current row.
    // A non-empty command text becomes the query source's text first (only with
    // poAllowCommandText). The source is opened when closed; when fewer rows than
    // asked come back the provider resets at once. A count of 0 with grReset only
    // resets: the source is closed if this provider opened it.
    DataPacket GetRecords(int count, RequestFlags flags, const QString& commandText) override;

    // Closes the source if this provider opened it and starts the count again.
    void Reset() override;

    // Called once per failing row with the response preset; the handler may change it.
    std::function<void(TDataSetProvider& sender, TClientDataSet& dataSet, const EUpdateError& error,
                       UpdateKind kind, TResolverResponse& response)>
        OnUpdateError;

    // Writes the batch to the source's table with one statement per row, in one
    // transaction. maxErrors -1 allows any number of failed rows; the transaction is
    // committed when the failures do not exceed maxErrors, else rolled back. Row
    // failures never raise; failures of the transaction itself do.
    // While the connection has a transaction in progress the batch runs inside it,
    // under a savepoint: too many failures undo the batch alone, and the rows
    // written stay in the dataset's change log until that transaction commits (a
    // rollback leaves them pending; applying again before its end writes them again).
    ApplyResult ApplyUpdates(TClientDataSet& dataSet, const UpdateBatch& batch, int maxErrors) override;

private:
    static void acceptOnCommit(TSQLConnection& connection, TClientDataSet& dataSet, std::vector<std::uint32_t> rowIds);

    bool openedSource_ = false;
    int rowsSent_ = 0;
};
