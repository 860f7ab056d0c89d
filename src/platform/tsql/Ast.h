#pragma once

// The tree of a parsed batch. Names are as written, without brackets, owner or database.

#include "platform/tsql/Type.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace tsql {

struct Query;
struct Window;

/// A value or a condition. The comment on each kind says which members it uses.
struct Expr {
    enum class Kind {
        Null,
        Number,     ///< text
        Text,       ///< text; type.national for N'...'
        Binary,     ///< text, "0x" included
        Variable,   ///< text
        Column,     ///< text, qualifier
        Star,       ///< qualifier; in a select list or in COUNT(*)
        Default,    ///< the keyword, in VALUES or SET
        Negate,     ///< args[0]
        Arithmetic, ///< args, from left to right; text holds the operators between them
        Call,       ///< text, args, distinct, window
        Convert,    ///< args[0] to type, in the style args[1] if given
        TryConvert, ///< the same, giving NULL where Convert fails
        Collate,    ///< args[0], text
        Case,       ///< args: condition, result, condition, result..., and the ELSE result
        CaseOf,     ///< args: a value, then as Case with values to match in place of conditions
        Subquery,   ///< query
        Compare,    ///< args[0] text args[1]
        Between,    ///< args: value, lowest, highest
        Like,       ///< args: value, pattern, and perhaps the escape character
        In,         ///< args[0] in query, or else in the other args
        IsNull,     ///< args[0]
        Exists,     ///< query
        Not,        ///< args[0]
        And,        ///< args
        Or,         ///< args
    };

    Kind kind = Kind::Null;
    QString text{};
    std::vector<Expr> args{};
    std::shared_ptr<const Query> query{};
    QString qualifier{};
    Type type{};
    bool distinct = false;
    std::shared_ptr<const Window> window{};
};

struct OrderItem {
    Expr expr;
    bool descending = false;
};

struct Window {
    std::vector<Expr> partitionBy;
    std::vector<OrderItem> orderBy;
};

struct SelectItem {
    Expr expr;
    QString alias{};
};

enum class Join { Cross, Inner, Left, Right, Full };

/// A table, view or derived table, and how it joins the sources before it.
struct TableSource {
    QString name;
    std::shared_ptr<const Query> derived;
    QString alias;
    Join join = Join::Cross;
    std::optional<Expr> on;
};

struct Top {
    qint64 count = 0;
    bool percent = false;
};

struct Select {
    /// UNION, UNION ALL, EXCEPT or INTERSECT before this SELECT; empty in the first.
    QString setOperator;
    bool distinct = false;
    std::optional<Top> top;
    std::vector<SelectItem> items;
    std::vector<TableSource> from;
    std::optional<Expr> where;
    std::vector<Expr> groupBy;
    std::optional<Expr> having;
};

struct Query {
    std::vector<Select> selects;
    std::vector<OrderItem> orderBy;
    std::optional<qint64> offset;
    std::optional<qint64> fetch;
};

struct Insert {
    QString table;
    QStringList columns;
    std::vector<std::vector<Expr>> rows;
    std::optional<Query> query; ///< neither rows nor query: DEFAULT VALUES
};

struct Assignment {
    QString column;
    Expr value;
};

/// The rows that an UPDATE or a DELETE acts on.
struct RowChoice {
    QString table;
    std::optional<Top> top;
    std::optional<Expr> where;
};

struct Update {
    RowChoice rows;
    std::vector<Assignment> assignments;
};

struct Delete {
    RowChoice rows;
};

struct ColumnDefinition {
    QString name;
    Type type;
    bool nullable = true;
    std::optional<qint64> identitySeed;
    std::optional<Expr> defaultValue;
};

struct KeyColumn {
    QString name;
    bool descending = false;
};

struct Constraint {
    enum class Kind { PrimaryKey, Unique, Check, ForeignKey };

    Kind kind = Kind::Check;
    QString name;
    std::vector<KeyColumn> columns;
    Expr check;
    QString parentTable;
    std::vector<KeyColumn> parentColumns;
};

/// What stands between the parentheses of CREATE TABLE, or after ADD.
struct TableElements {
    std::vector<ColumnDefinition> columns;
    std::vector<Constraint> constraints;
};

struct CreateTable {
    QString table;
    TableElements elements;
};

struct AddToTable {
    QString table;
    TableElements elements;
    bool checkExistingRows = true;
};

struct CreateView {
    QString view;
    Query query;
    QString queryText;
};

struct CreateIndex {
    QString index;
    QString table;
    bool unique = false;
    std::vector<KeyColumn> columns;
};

struct Drop {
    enum class Object { Table, View, Index, Constraint, Column };

    Object object = Object::Table;
    QString table;
    QString part; ///< the index, constraint or column
    bool ifExists = false;
};

using Definition = std::variant<CreateTable, AddToTable, CreateView, CreateIndex, Drop>;

enum class TransactionStep { Begin, Commit, Rollback };

struct SetIdentityInsert {
    QString table;
    bool on = false;
};

struct Execute {
    QString procedure;
    QStringList arguments;
};

struct RaiseError {
    QString message;
};

struct Statement;

/// BEGIN ... END. An empty one also stands for the statements that change nothing here.
struct Block {
    std::vector<Statement> statements;
};

struct If {
    Expr condition;
    Block then;
    Block otherwise;
};

struct Statement {
    std::variant<Block, If, Query, Insert, Update, Delete, Definition, TransactionStep, SetIdentityInsert, Execute,
                 RaiseError>
        action;
};

} // namespace tsql
