#include "articles/json/JSON.h"
#include "articles/json/cJSONScript.h"
#include "articles/json/cStringBuilder.h"
#include "platform/text/Error.h"
#include "support/Boxes.h"

#include <malloc.h>

namespace {

QString outline(const JsonValue& value) {
    if (!value.isContainer())
        return value.kind() == JsonValue::Kind::Null ? "null" : value.toText();
    QStringList members;
    for (qsizetype index = 0; index < value.count(); ++index)
        members << (value.kind() == JsonValue::Kind::Dictionary ? value.keyAt(index) + '=' : "") +
                       outline(value.at(index));
    return '(' + members.join(' ') + ')';
}

} // namespace

TEST(StringBuilder, GrowsAndShrinksByWholeChunks) {
    cStringBuilder text;
    text.setChunkSize(100);
    text.Append(QString(250, u'x'));
    EXPECT_EQ(text.Capacity(), 300);
    text.setTheString(u"abc");
    text.HeapMinimize();
    EXPECT_EQ(text.Capacity(), 100);
    EXPECT_THROW(text.setChunkSize(0), Error);
}

TEST(StringBuilder, EditsAndSearchesOnlyItsText) {
    cStringBuilder text;
    text.Append(u"abcd");
    text.Insert(0, u"z");
    text.Remove(4, 1);
    EXPECT_THROW(text.Insert(5, u"z"), Error);
    EXPECT_THROW(text.Remove(3, 2), Error);
    EXPECT_EQ(text.toString(), "zabc");
    EXPECT_EQ(text.Find(u"C", 0, Qt::CaseInsensitive), 4);
    EXPECT_EQ(text.Find(u"cd"), 0);
}

TEST(JsonReader, KeepsWhatItCanReadAndTellsTheRest) {
    const struct {
        QString text, tree, errors;
    } cases[] = {
        {"/* a * b / c */ {a: 1, 'first name': \"x\" 'c' : true} more", "(a=1 firstname=x c=true)", ""},
        {"// a / b\n([null, {}, -1.50e2, 7790001234567890123, .125, +7, -0])",
         "(null () -150 7790001234567890123 0,125 7 0)", ""},
        {R"({'s':'a\u00e9\n\q\''})", "(s=aé\nq')", ""},
        {"'x'", "none", "Invalid JSON"},
        {"{'a':1,}", "(a=1 }=)", "Missing '}': {'a':1,}\r\n"},
        {"{'a' 1}", "(a=1)", "Invalid Key at position 6 : a\r\n"},
        {"{'a':1", "(a=)", "Missing '}': {'a':1\r\n"},
        {"[1e-40,0e99]", "(0 0)", ""},
        {QString(100'000, u'['), "none", "Nesting level exceeded at position 513 : " + QString(20, u'[') + "\r\n"},
    };
    for (const auto& c : cases) {
        const ParsedJson parsed = ParseJsonText(c.text);
        EXPECT_EQ(parsed.root ? outline(*parsed.root) : "none", c.tree) << c.text.left(80);
        EXPECT_EQ(parsed.JsonParserErrors, c.errors) << c.text.left(80);
    }
}

// What follows a member that could not be read is not taken for members of the container around it.
TEST(JsonReader, AMemberThatCannotBeReadFailsTheWholeText) {
    const std::pair<QString, QString> cases[] = {
        {"{'a':1,'a':2}", "La clave ya existe: a\r\n"},
        {"{k0:0 k1:1 k2:2 k3:3 k4:4 k5:5 k6:6 k7:7 k8:8 k9:9 k5:9}", "La clave ya existe: k5\r\n"},
        {"{'a':{'x':1,'x':2,'y':3},'b':4}", "La clave ya existe: x\r\n"},
        {"{'a':[{'n':1e29,'m':1}],'b':4}", overflowError().description() + ": n\r\n"},
        {"[1,]", "No coinciden los tipos: ]\r\n"},
        {"{'a':[1,tru],'b':4}", "Invalid Boolean at position 9 : tru],'b':4}\r\n"},
        {"[[1,nul],2]", "Invalid null value at position 5 : nul],2]\r\n"},
        {"{'o':{'x':nul},'y':1}", "Invalid null value at position 11 : nul},'y':1}\r\n"},
        {"{'o':{'x':fals 'y':1}}", "Invalid Boolean at position 11 : fals 'y':1}}\r\n"},
    };
    for (const auto& [text, errors] : cases) {
        const ParsedJson parsed = ParseJsonText(text);
        EXPECT_FALSE(parsed.root) << text.toStdString() << ": " << outline(*parsed.root).toStdString();
        EXPECT_EQ(parsed.JsonParserErrors, errors) << text;
    }
}

// A reply of a few megabytes is read on the screen's thread, in the station's memory.
TEST(JsonReader, HoldsAboutWhatItReads) {
    const auto heapInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd);
    };
    const QString price = R"({"commerce":"Supermercado Norte","priceDate":"2025-03-07T10:30:00","isAvailable":true,)"
                          R"("availableQuantity":12,"currentPrice":1234.5,"url":"http://tienda.example/oferta/7791"},)";
    const struct {
        QString text;
        double bytesPerCharacter;
    } cases[] = {
        {R"({"data":{"prices":[)" + price.repeated(10'000) + "{}]}}", 1.5},
        // The most values that a text of its length can hold: a node each, and nothing else
        {'[' + QString(R"({"a":1},)").repeated(100'000) + "{}]", 8},
    };
    for (const auto& c : cases) {
        const double before = heapInUse();
        const ParsedJson parsed = ParseJsonText(c.text);
        EXPECT_LT((heapInUse() - before) / static_cast<double>(c.text.size()), c.bytesPerCharacter);
        EXPECT_EQ(parsed.JsonParserErrors, "");
    }
}

TEST(JsonScript, ProducesItsText) {
    const std::pair<QString, QString> cases[] = {
        {"['Hello ', null, [1.5, true]]", "Hello null1.5true"},
        {"[{set: {name: 'x', value: 'abc'}}]", ""},
        {"[{get: {name: 'x'}}, {get: {name: 'X', default: '?'}}]", "abc?"},
        {"[{SWITCH: {case: 'B', items: [{case: 'a', return: '1'}, {case: 'b', return: '2'}]}}]", "2"},
        {"[{if: {value1: '10', value2: '9', type: 'gt', true: 'yes', false: {return: 'no'}}}]", "no"},
        {"[{fecha: {a: 'dd', b: 1.5}, hora: 'ya'}]", "<%FECHA(dd,1,5)%><%HORA(ya)%>"},
        {QString(43, u'[') + QString(43, u']'), "ERROR: Nesting level exceeded."},
    };
    cJSONScript script;
    for (const auto& [text, output] : cases)
        EXPECT_EQ(script.Eval(text), output) << text;
}

TEST(JsonScript, TalksToTheOperatorAndOutlivesItsErrors) {
    Boxes boxes;
    cJSONScript script;
    for (int attempt = 0; attempt < 50; ++attempt)
        EXPECT_THROW(script.Eval("[{set: 1 }]"), Error);
    boxes.expect("Parser Error");
    EXPECT_EQ(script.Eval("{"), "");
    boxes.expectPrompt("¿Quién?", "Ana");
    boxes.expect("Hola Ana");
    script.Eval("[{alert: {message: ['Hola ', {input: {prompt: '¿Quién?'}}]}}]");
}
