/*
 * Pins down edge cases of small value types and helpers: collections, ranges, time spans,
 * modifiers, rich text, type descriptions, data bindings and scene queries. Most tests stand alone
 * and build what they need on the spot. Within a test, later checks often depend on what earlier
 * lines did to the same list, table or object, so their order matters. Many expected values lie at
 * a border such as an empty input, a crossed range, a rounding tie or NaN.
 */
#include <gmock/gmock.h>

#include "framework/binding/DataBindingValue.h"
#include "framework/core/EngineExtensions.h"
#include "framework/core/collections/CollectionExtensions.h"
#include "framework/core/collections/KeyValueList.h"
#include "framework/core/reflection/Attributes.h"
#include "framework/core/reflection/TypeExtensions.h"
#include "framework/core/text/RichTextMarker.h"
#include "framework/core/values/Modifier.h"
#include "framework/core/values/OptionalValue.h"
#include "framework/core/values/SerializableTimespan.h"
#include "framework/core/values/SerializableType.h"
#include "framework/core/values/ValueRange.h"
#include "framework/core/values/VectorData.h"

namespace tendrio {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ThrowsMessage;

TEST(KeyValueList, KeepsItsOrderThroughLoadsRemovalsAndSaves) {
    // The key "one" appears twice and the first pair wins, so Remove gives back 1 and not 9.
    KeyValueList<std::string, int> table{{"one", 1}, {"two", 2}, {"one", 9}, {"three", 3}};
    EXPECT_EQ(table.Remove("one"), 1);
    // The new key takes the place that "one" left, ahead of "two". Setting "two" afterwards
    // changes its value but not its position, which gives the order four, two at the end.
    table.Set("four", 4);
    table.Set("two", 20);
    // Add refuses a key that is present, where Set overwrites it.
    EXPECT_THAT([&] { table.Add("two", 0); }, ThrowsMessage<std::invalid_argument>("Key (two) Already Added"));
    EXPECT_THROW(table["one"], std::out_of_range);
    table.Remove("three");
    EXPECT_FALSE(table.ContainsValue(3));

    // Brings List up to date with the table; the dropped duplicate and the removed keys are no
    // longer in it.
    table.OnBeforeSave();
    EXPECT_THAT(table.List, ElementsAre(testing::FieldsAre("four", 4), testing::FieldsAre("two", 20)));
}

TEST(KeyValueList, AssetKeysCompareByIdentityAndKeylessPairsAreDropped) {
    const auto first = std::make_shared<int>(1), twin = std::make_shared<int>(1);
    // The pair with the null key is left out, so the count is 1. The stored 0 has to be told from
    // a miss, which gives the fallback -1. The twin holds an equal number but is another pointer,
    // so it misses.
    const FallbackKeyValueSelect<std::shared_ptr<int>, int> select{-1, {{nullptr, 5}, {first, 0}}};
    EXPECT_EQ(select.Collection.Count(), 1);
    EXPECT_EQ(select.Get(first), 0);
    EXPECT_EQ(select.Get(twin), -1);
}

TEST(CollectionExtensions, IndexesAreTriedClampedOrWrapped) {
    using namespace CollectionExtensions;
    std::vector<int> list{10, 20, 30}, empty;
    // Counting from the end starts at 1 for the last item. With three items, 4 from the end lies
    // before the first.
    EXPECT_EQ(*TryIndex(list, Index::FromEnd(1)), 30);
    EXPECT_FALSE(TryIndex(list, Index::FromEnd(4)));
    // -5 is raised to the first item, 10. Zero from the end is one past the last and is lowered to
    // 30, so the sum is 40.
    EXPECT_EQ(ClampIndex(list, -5) + ClampIndex(list, Index::FromEnd(0)), 40);
    // 7 leaves a remainder of 1 when divided by 3, which is the second item.
    EXPECT_EQ(RepeatIndex(list, 7), 20);
    EXPECT_THROW(RepeatIndex(list, -1), std::out_of_range);
    EXPECT_THROW(ClampIndex(empty, 0), std::out_of_range);
    EXPECT_THROW(GetRandom(empty), std::out_of_range);
    // Two items from position 2 would run past the end of a list of three.
    EXPECT_THROW(Segment(list, 2, 2), std::invalid_argument);

    // The segment refers to the list's own items. The sort that follows makes the result the same
    // whatever the shuffle did, and the checks below rely on this descending order.
    Shuffle(Segment(list, 2));
    OrderVia(list, CollectionOrderMode::Descending, std::identity{});
    EXPECT_THAT(list, ElementsAre(30, 20, 10));

    // Every index misses an empty list; a wrap reaches back only as far as a whole count.
    for (const Index index : {Index(0), Index(-1), Index::FromEnd(0), Index::FromEnd(1)})
        EXPECT_FALSE(TryIndex(empty, index));
    EXPECT_FALSE(TryIndex(list, 3));
    EXPECT_EQ(RepeatIndex(list, 3), 30);
    // -3 has remainder 0 and gives the first item. The -1 tried above keeps a remainder of -1,
    // which is no position.
    EXPECT_EQ(RepeatIndex(list, -3), 30);
    EXPECT_EQ(RepeatIndex(list, Index::FromEnd(1)), 10);
    EXPECT_EQ(ClampIndex(list, 9), 10);

    // An unknown mode sorts nothing.
    EXPECT_THROW(OrderVia(list, static_cast<CollectionOrderMode>(2), std::identity{}), std::invalid_argument);
    EXPECT_THAT(list, ElementsAre(30, 20, 10));
    // The keys of 30, 20 and 10 are 0, 20 and 10, so 30 comes first in ascending order of key.
    OrderVia(list, CollectionOrderMode::Ascending, [](int item) { return item % 30; });
    EXPECT_EQ(list.front(), 30);
    EXPECT_LT(Compare(1, 2), 0);
    EXPECT_GT(Compare(std::string("b"), std::string("a")), 0);
}

TEST(CollectionExtensions, CapacityGrowsToExactlyWhatIsAsked) {
    std::vector<int> list(5);
    list.reserve(8);
    // The number is the room wanted beyond the present size. 5 + 3 fits the capacity of 8 and
    // changes nothing, while 5 + 4 raises it to exactly 9, without the usual extra growth.
    CollectionExtensions::EnsureCapacity(list, 3);
    EXPECT_EQ(list.capacity(), 8u);
    CollectionExtensions::EnsureCapacity(list, 4);
    EXPECT_EQ(list.capacity(), 9u);
}

TEST(Values, RangesAndSwitchesTakeTheirEndsAsTheyStand) {
    // A range of whole numbers still interpolates to a fraction.
    EXPECT_EQ(ValueRange(0, 3).Lerp(0.5f), 1.5f);
    // 2 + 1.5 * 2 = 5 goes past the upper end; the clamped Lerp further down stops at 4.
    EXPECT_EQ(ValueRange(2.0f, 4.0f).LerpUnclamped(1.5f), 5);
    EXPECT_EQ(ValueRange(5, 1).Clamp(3), 5);
    EXPECT_EQ(ValueRange(4).Random(), 4);
    // The bool sets the switch, not the number: the value is enabled and holds 0, so the 9 passed
    // in is ignored. A value that is not enabled, as in the default case below, gives the 9 back.
    EXPECT_EQ(OptionalValue<float>(true).Evaluate(9), 0);
    EXPECT_EQ(OptionalValue<float>(3).Evaluate(9), 3);
    EXPECT_THROW(Vector3Data<int>()[3], std::out_of_range);
    EXPECT_EQ((Vector4Data<int>{1, 2, 3, 4}[3]), 4);
    EXPECT_THAT([] { Vector2Data<int>()[-1]; },
                ThrowsMessage<std::out_of_range>(testing::StartsWith("No -1 Component Found For (")));

    EXPECT_EQ(ValueRange(2.0f, 4.0f).Lerp(1.5f), 4);
    // Both ends are 3, so the width is zero; the answer is 0 and not the NaN that 0 / 0 would
    // give.
    EXPECT_EQ(ValueRange(3.0f).InverseLerp(3), 0);
    EXPECT_EQ(ValueRange(0, 10).InverseLerp(15), 1);
    EXPECT_EQ(ValueRange(0, 10).InverseLerp(-5), 0);
    // Min is tested first, so a crossed range gives Max for its own Min.
    EXPECT_EQ(ValueRange(5, 1).Clamp(7), 1);
    EXPECT_EQ(ValueRange(5, 1).Clamp(5), 1);
    bool topSeen = false;
    // A whole-number range includes its upper end. With even odds, 200 draws in a row would
    // practically never miss 3.
    for (int draw = 0; draw < 200; ++draw) {
        const int picked = ValueRange(1, 3).Random();
        ASSERT_GE(picked, 1);
        ASSERT_LE(picked, 3);
        topSeen = topSeen || picked == 3;
    }
    EXPECT_TRUE(topSeen);
    EXPECT_EQ(ValueRange(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}).Lerp(0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));

    EXPECT_EQ(OptionalValue<float>().Evaluate(9), 9);
    const OptionalValue<float> assigned = 3.0f;
    EXPECT_TRUE(assigned.Enabled());

    // Only the low five bits of a layer count.
    EXPECT_EQ(LayerField{33}.Mask(), 0b10u);
    EXPECT_EQ(LayerField{-1}.Mask(), 1u << 31);
}

TEST(SerializableTimespan, PicksTheLargestUnitAndRoundsAwayFromZero) {
    // 90 seconds reach one minute but not one hour, so the unit is minutes. 12 hours fall short of
    // a day and stay hours.
    EXPECT_EQ(SerializableTimespan::FromTimeSpan(90s).ToString(), "(1.5 Minutes)");
    EXPECT_EQ(SerializableTimespan::FromTimeSpan(12h).ToString(), "(12 Hours)");
    // A negative span reaches none of the larger units and is told in milliseconds.
    EXPECT_EQ(SerializableTimespan::FromTimeSpan(-5s).ToString(), "(-5000 Milliseconds)");
    // Half a millisecond rounds away from zero in both directions: -0.5 gives -1, and 0.5 further
    // down gives 1, while 0.4 gives 0.
    EXPECT_EQ(SerializableTimespan::FromMilliseconds(-0.5).Span(), -1ms);
    EXPECT_THROW(SerializableTimespan::FromDays(1e9).Span(), std::overflow_error);
    EXPECT_THROW(SerializableTimespan::FromSeconds(NAN).Span(), std::invalid_argument);
    // The cast makes a unit that matches no enumerator, which must throw and not count as some
    // default unit.
    EXPECT_THROW((SerializableTimespan{static_cast<TimespanUnit>(5), 1}.Span()), std::invalid_argument);
    EXPECT_EQ(SerializableTimespan::FromSeconds(0.0004).Span(), 0ms);
    EXPECT_EQ(SerializableTimespan::FromSeconds(0.0005).Span(), 1ms);

    const std::pair<std::chrono::duration<double, std::milli>, SerializableTimespan> picks[] = {
        {0s, SerializableTimespan::FromMilliseconds(0)},
        {500ms, SerializableTimespan::FromMilliseconds(500)},
        {59min, SerializableTimespan::FromMinutes(59)},
        {36h, SerializableTimespan::FromDays(1.5)},
    };
    for (const auto& [span, expected] : picks) EXPECT_EQ(SerializableTimespan::FromTimeSpan(span), expected);
    // Equality follows the rule for floating point, where NaN differs from itself.
    EXPECT_NE(SerializableTimespan::FromSeconds(NAN), SerializableTimespan::FromSeconds(NAN));
}

TEST(Modifier, ReadsItsContributionsAfresh) {
    float share = 6;
    const Modifier::Average::Delegate changing = [&] { return share; };
    Modifier::Average average;
    // The same delegate counts twice: (6 + 6 + 0) / 3 = 4.
    for (const auto& item : {changing, changing, Modifier::Average::Delegate([] { return 0.0f; })}) average.Add(item);
    EXPECT_EQ(average.Value(), 4);
    // Removes just one of the two equal entries. With share now 2 and read anew, the result is (2
    // + 0) / 2 = 1.
    average.Remove(changing);
    share = 2;
    EXPECT_EQ(average.Value(), 1);

    struct Boots : Tracked {
        float Share() { return 7; }
    };
    // Held in an optional so that the test can end the object's life while the modifier still has
    // its delegate.
    std::optional<Boots> boots(std::in_place);
    average.Add({*boots, &Boots::Share});
    // (2 + 0 + 7) / 3 = 3. Once the boots are gone their share leaves the divisor too: the average
    // returns to 1, not to 2 / 3.
    EXPECT_EQ(average.Value(), 3);
    boots.reset();
    EXPECT_EQ(average.Value(), 1);

    Modifier::Constraint constraint;
    constraint.Add([] { return true; });
    // The first true settles the answer, so this one must not be asked. With no conditions at all
    // the answer is false.
    constraint.Add([]() -> bool { throw std::logic_error("asked too far"); });
    EXPECT_TRUE(constraint.Value());
    EXPECT_FALSE(Modifier::Constraint().Value());
}

TEST(Modifier, EachKindFoldsInItsOwnWay) {
    Modifier::Additive additive(10);
    EXPECT_EQ(additive.Value(), 10);
    additive.Add([] { return 2.0f; });
    additive.Add([] { return -3.0f; });
    // The base counts as well: 10 + 2 - 3 = 9.
    EXPECT_EQ(additive.Retrieve(), 9);

    Modifier::Scale scale;
    // An empty product is 1, so a scale without contributions leaves things unchanged. One zero
    // makes the whole product 0 until Clear.
    EXPECT_EQ(scale.Value(), 1);
    scale.Add([] { return 2.0f; });
    scale.Add([] { return 0.5f; });
    EXPECT_EQ(scale.Value(), 1);
    scale.Add([] { return 0.0f; });
    EXPECT_EQ(scale.Value(), 0);
    scale.Clear();
    EXPECT_EQ(scale.Value(), 1);

    enum class Flags : std::uint8_t { None = 0, A = 1, B = 2, C = 4, D = 8 };
    Modifier::Enum<Flags> flags;
    EXPECT_EQ(flags.Value(), Flags::None);
    flags.Add([] { return Flags::A; });
    // The combination has no enumerator of its own. Flags are joined bit by bit: 1 | 10 = 11.
    flags.Add([] { return static_cast<Flags>(2 | 8); });
    EXPECT_EQ(flags.Value(), static_cast<Flags>(1 | 2 | 8));
}

TEST(RichTextMarker, NestsTagsAndRoundsChannelsToEven) {
    using namespace RichTextMarker;
    // Channels are limited to 0 through 1 and scaled by 255. 1.5 becomes FF; 0.5 gives 127.5, a
    // tie that goes to the even 128, or 80 in hex; NaN becomes 00; 0.25 gives 63.75, so 64, or 40
    // in hex.
    EXPECT_EQ(Explicit::Style("Go", true, false, 40, Color{1.5f, 0.5f, NAN, 0.25f}),
              "<color=#FF800040><size=40><b>Go</b></size></color>");
    // Six digits without alpha are refused, while the eight-digit form used below is accepted.
    EXPECT_THROW(ColorSurrogate("#FF0000"), std::logic_error);
    std::string text;
    {
        // Each object writes its closing tag when it is destroyed, so both need a name and a
        // scope. Destruction runs in reverse order, which closes size before color and keeps the
        // tags nested.
        const auto color = Builder::Color(text, "#00ff00ff");
        const auto size = Builder::Size(text, "120%");
        text += "Hi";
    }
    EXPECT_EQ(text, "<color=#00ff00ff><size=120%>Hi</size></color>");
}

// Stands for a template as such. IntBox names it as its generic definition, and GiftBox is linked
// to it only through IntBox.
struct AnyBox {
    static void Describe(TypeDescription<AnyBox> description) { description.type.isGenericDefinition = true; }
};

struct IntBox {
    static void Describe(TypeDescription<IntBox> description) {
        description.type.genericDefinition = &TypeOf<AnyBox>();
        description.type.attributes = {InspectorButtonAttribute{"Boxes"}};
        description.Method("Add", &IntBox::Add, {"amount"});
    }
    int Add(int amount) { return content += amount; }
    int content = 1;
};

struct GiftBox : IntBox {
    static void Describe(TypeDescription<GiftBox> description) { description.type.inherited = &TypeOf<IntBox>(); }
};

TEST(TypeExtensions, AnswerFromWhatTypesTellOfThemselves) {
    using namespace TypeExtensions;
    const TypeInfo& gift = TypeOf<GiftBox>();
    EXPECT_TRUE(IsAssignableTo<IntBox>(gift));
    EXPECT_FALSE(IsAssignableTo<GiftBox>(TypeOf<IntBox>()));
    // The search climbs from GiftBox to its base and returns the type made from the template, not
    // the template itself.
    EXPECT_EQ(TryEvaluateGenericDefinition(gift, TypeOf<AnyBox>()), &TypeOf<IntBox>());
    EXPECT_THAT([&] { TryEvaluateInterfaceGenericDefinition(gift, TypeOf<AnyBox>()); },
                ThrowsMessage<std::invalid_argument>("Template Type (AnyBox) not an Interface"));
    // The attribute sits on IntBox, so GiftBox has it only when inherited ones are asked for.
    EXPECT_TRUE(HasAttribute<InspectorButtonAttribute>(gift, true));
    EXPECT_FALSE(HasAttribute<InspectorButtonAttribute>(gift, false));
    // The ID is enough to find the type again. An unknown name gives the same as None and does not
    // throw.
    EXPECT_EQ(SerializableType(SerializableType(gift).ID()), SerializableType(gift));
    EXPECT_EQ(SerializableType("Gone"), SerializableType::None());
    EXPECT_EQ(SerializableType("").Value(), nullptr);
    EXPECT_NE(SerializableType(gift), SerializableType::None());
    EXPECT_TRUE(SerializableTypeDefinitionAttribute::Defaults::IncludeConstraint);
    EXPECT_FALSE(SerializableTypeDefinitionAttribute().IncludeAbstract);

    IntBox box;
    const MethodInfo& add = TypeOf<IntBox>().methods[0];
    // The content starts at 1 and Add returns the new total, 1 + 2. A delegate with another
    // signature is refused.
    EXPECT_EQ(CreateDelegate<int(int)>(add, &box)(2), 3);
    EXPECT_THROW(CreateDelegate<void()>(add, &box), std::invalid_argument);
    // The parameter declares no default, so the answer is the zero value of its type.
    EXPECT_EQ(std::any_cast<int>(GetDefaultValue(add.parameters[0])), 0);
    // 2.5 becomes 2 and the text becomes 40. 1e30 does not fit an int and throws, so it is not cut
    // down.
    EXPECT_EQ(ConvertChangeType<int>(2.5) + ConvertChangeType<int>("40"), 42);
    EXPECT_THROW(ConvertChangeType<int>(1e30), std::invalid_argument);
}

TEST(DataBinding, AComponentStandsForItsObjectButNotForAnotherComponent) {
    struct Source : IDataBindingSource {
        const DataBindingDefinitionTable& Definitions() const override { return table; }
        DataBindingDefinitionTable table;
    } source;
    GameObject& object = GameObject::Create("Crate");
    const int id = source.table.Define(object.AddComponent<Collider>());

    // The ID belongs to a collider, yet a Transform binding accepts it by going to the collider's
    // object.
    DataBindingValue<Transform> transform(id);
    transform.Evaluate(source);
    EXPECT_EQ(transform.Value.Get(), &object.GetTransform());
    EXPECT_EQ(source.table.Add(transform).Name(), "Transform 2");
    // Two separate failures: this ID exists but leads to a collider, which cannot stand for a
    // Body, while 9 was never defined.
    EXPECT_THAT([&] { DataBindingValue<Body>(id).Evaluate(source); },
                ThrowsMessage<std::logic_error>(testing::StartsWith("Can't Parse (Body) Value From")));
    EXPECT_THAT([&] { DataBindingValue<Body>(9).Evaluate(source); },
                ThrowsMessage<std::logic_error>("No Valid Definition For Type (Body) Assigned"));

    // A transform is a component of its own: it gives its object, and a component binding takes it as it is.
    const int held = source.table.Define(object.GetTransform());
    DataBindingValue<GameObject> owner(held);
    owner.Evaluate(source);
    EXPECT_EQ(owner.Value.Get(), &object);
    DataBindingValue<Component> component(held);
    component.Evaluate(source);
    EXPECT_EQ(component.Value.Get(), &object.GetTransform());
    // The table also holds two transforms by now, and they must not be listed for a Collider.
    EXPECT_EQ(source.table.IterateDefinitionsFor(DataBindingValue<Collider>()).size(), 1u);
    // An unbound value reads nothing, whatever it held.
    owner.ID = 0;
    owner.Evaluate(source);
    EXPECT_FALSE(owner.Value);

    object.DestroyImmediately();
    // Evaluating again after the object is destroyed empties the value, so no pointer to the dead
    // transform is kept.
    transform.Evaluate(source);
    EXPECT_FALSE(transform.Value);
}

TEST(EngineExtensions, ASceneSearchEntersAnInactiveRootOnlyWhenAsked) {
    // The body is searched for below a root that is itself inactive, so an active-only search must
    // not enter it.
    Body& hidden = GameObject::CreateInactive("Hidden").AddChildWith<Body>("Body");
    EXPECT_EQ(EngineExtensions::GetComponent<Body>(Search::ActiveOnly), nullptr);
    EXPECT_THAT(EngineExtensions::GetComponents<Body>(Search::IncludeInactive), ElementsAre(&hidden));
}

TEST(EngineExtensions, CollidersShareTheirBodyAndOneBox) {
    GameObject& body = GameObject::Create("Body").AddComponent<Body>().Owner();
    const std::array colliders{&body.AddChildWith<Collider>("Near"), &body.AddChildWith<Collider>("Far")};
    colliders[1]->GetTransform().SetLocalPosition({4, 0});
    EXPECT_EQ(&EngineExtensions::GetRoot(*colliders[1]), &body);
    // Each box reaches 0.5 to either side, so together they span x from -0.5 to 4.5: centre 2,
    // half width 2.5.
    EXPECT_EQ(EngineExtensions::CalculateBounds(colliders), (Bounds{{2, 0, 0}, {2.5f, 0.5f, 0.5f}}));
    // The mask has bits 0 and 5 set. Layer 37 counts as 37 - 32 = 5 and is therefore contained.
    EXPECT_TRUE(EngineExtensions::Contains(0b100001, 37));
    EXPECT_TRUE(EngineExtensions::Contains(0b100001, 5));
    EXPECT_FALSE(EngineExtensions::Contains(0b100001, 6));
    EXPECT_EQ(EngineExtensions::CalculateBounds(std::array<Collider*, 0>{}), Bounds{});
    // A single distant collider gives just its own box. Growing from an empty box at the origin
    // would stretch the result back to zero.
    EXPECT_EQ(EngineExtensions::CalculateBounds(std::array{colliders[1]}), colliders[1]->WorldBounds());
}

TEST(EngineExtensions, PointsRectanglesAndColours) {
    using EngineExtensions::GetClosestPoint;
    // Each axis is limited separately: 12 drops to 10 and -3 rises to 0. A point inside comes back
    // unchanged.
    EXPECT_EQ(GetClosestPoint({0, 0, 10, 5}, {12, -3}), (Vector2{10, 0}));
    EXPECT_EQ(GetClosestPoint({0, 0, 10, 5}, {4, 2}), (Vector2{4, 2}));
    // The negative width is not turned round: -4 is below the starting x of 0 and is raised to it,
    // although it lies between -10 and 0.
    EXPECT_EQ(GetClosestPoint({0, 0, -10, 5}, {-4, 2}), (Vector2{0, 2}));
    EXPECT_EQ(EngineExtensions::SetAlpha(Color{0.1f, 0.2f, 0.3f, 1}, 0.8f), (Color{0.1f, 0.2f, 0.3f, 0.8f}));
}

} // namespace
} // namespace tendrio
