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
    KeyValueList<std::string, int> table{{"one", 1}, {"two", 2}, {"one", 9}, {"three", 3}};
    EXPECT_EQ(table.Remove("one"), 1);
    table.Set("four", 4);
    table.Set("two", 20);
    EXPECT_THAT([&] { table.Add("two", 0); }, ThrowsMessage<std::invalid_argument>("Key (two) Already Added"));
    EXPECT_THROW(table["one"], std::out_of_range);
    table.Remove("three");
    EXPECT_FALSE(table.ContainsValue(3));

    table.OnBeforeSave();
    EXPECT_THAT(table.List, ElementsAre(testing::FieldsAre("four", 4), testing::FieldsAre("two", 20)));
}

TEST(KeyValueList, AssetKeysCompareByIdentityAndKeylessPairsAreDropped) {
    const auto first = std::make_shared<int>(1), twin = std::make_shared<int>(1);
    const FallbackKeyValueSelect<std::shared_ptr<int>, int> select{-1, {{nullptr, 5}, {first, 0}}};
    EXPECT_EQ(select.Collection.Count(), 1);
    EXPECT_EQ(select.Get(first), 0);
    EXPECT_EQ(select.Get(twin), -1);
}

TEST(CollectionExtensions, IndexesAreTriedClampedOrWrapped) {
    using namespace CollectionExtensions;
    std::vector<int> list{10, 20, 30}, empty;
    EXPECT_EQ(*TryIndex(list, Index::FromEnd(1)), 30);
    EXPECT_FALSE(TryIndex(list, Index::FromEnd(4)));
    EXPECT_EQ(ClampIndex(list, -5) + ClampIndex(list, Index::FromEnd(0)), 40);
    EXPECT_EQ(RepeatIndex(list, 7), 20);
    EXPECT_THROW(RepeatIndex(list, -1), std::out_of_range);
    EXPECT_THROW(ClampIndex(empty, 0), std::out_of_range);
    EXPECT_THROW(GetRandom(empty), std::out_of_range);
    EXPECT_THROW(Segment(list, 2, 2), std::invalid_argument);

    Shuffle(Segment(list, 2));
    OrderVia(list, CollectionOrderMode::Descending, std::identity{});
    EXPECT_THAT(list, ElementsAre(30, 20, 10));
}

TEST(Values, RangesAndSwitchesTakeTheirEndsAsTheyStand) {
    EXPECT_EQ(ValueRange(0, 3).Lerp(0.5f), 1.5f);
    EXPECT_EQ(ValueRange(2.0f, 4.0f).LerpUnclamped(1.5f), 5);
    EXPECT_EQ(ValueRange(5, 1).Clamp(3), 5);
    EXPECT_EQ(ValueRange(4).Random(), 4);
    EXPECT_EQ(OptionalValue<float>(true).Evaluate(9), 0);
    EXPECT_EQ(OptionalValue<float>(3).Evaluate(9), 3);
    EXPECT_THROW(Vector3Data<int>()[3], std::out_of_range);
}

TEST(SerializableTimespan, PicksTheLargestUnitAndRoundsAwayFromZero) {
    EXPECT_EQ(SerializableTimespan::FromTimeSpan(90s).ToString(), "(1.5 Minutes)");
    EXPECT_EQ(SerializableTimespan::FromTimeSpan(12h).ToString(), "(12 Hours)");
    EXPECT_EQ(SerializableTimespan::FromTimeSpan(-5s).ToString(), "(-5000 Milliseconds)");
    EXPECT_EQ(SerializableTimespan::FromMilliseconds(-0.5).Span(), -1ms);
    EXPECT_THROW(SerializableTimespan::FromDays(1e9).Span(), std::overflow_error);
}

TEST(Modifier, ReadsItsContributionsAfresh) {
    float share = 6;
    const Modifier::Average::Delegate changing = [&] { return share; };
    Modifier::Average average;
    for (const auto& item : {changing, changing, Modifier::Average::Delegate([] { return 0.0f; })}) average.Add(item);
    EXPECT_EQ(average.Value(), 4);
    average.Remove(changing);
    share = 2;
    EXPECT_EQ(average.Value(), 1);

    struct Boots : Tracked {
        float Share() { return 7; }
    };
    std::optional<Boots> boots(std::in_place);
    average.Add({*boots, &Boots::Share});
    EXPECT_EQ(average.Value(), 3);
    boots.reset();
    EXPECT_EQ(average.Value(), 1);

    Modifier::Constraint constraint;
    constraint.Add([] { return true; });
    constraint.Add([]() -> bool { throw std::logic_error("asked too far"); });
    EXPECT_TRUE(constraint.Value());
}

TEST(RichTextMarker, NestsTagsAndRoundsChannelsToEven) {
    using namespace RichTextMarker;
    EXPECT_EQ(Explicit::Style("Go", true, false, 40, Color{1.5f, 0.5f, NAN, 0.25f}),
              "<color=#FF800040><size=40><b>Go</b></size></color>");
    EXPECT_THROW(ColorSurrogate("#FF0000"), std::logic_error);
    std::string text;
    {
        const auto color = Builder::Color(text, "#00ff00ff");
        const auto size = Builder::Size(text, "120%");
        text += "Hi";
    }
    EXPECT_EQ(text, "<color=#00ff00ff><size=120%>Hi</size></color>");
}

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
    EXPECT_EQ(TryEvaluateGenericDefinition(gift, TypeOf<AnyBox>()), &TypeOf<IntBox>());
    EXPECT_THAT([&] { TryEvaluateInterfaceGenericDefinition(gift, TypeOf<AnyBox>()); },
                ThrowsMessage<std::invalid_argument>("Template Type (AnyBox) not an Interface"));
    EXPECT_TRUE(HasAttribute<InspectorButtonAttribute>(gift, true));
    EXPECT_FALSE(HasAttribute<InspectorButtonAttribute>(gift, false));
    EXPECT_EQ(SerializableType(SerializableType(gift).ID()), SerializableType(gift));
    EXPECT_EQ(SerializableType("Gone"), SerializableType());

    IntBox box;
    const MethodInfo& add = TypeOf<IntBox>().methods[0];
    EXPECT_EQ(CreateDelegate<int(int)>(add, &box)(2), 3);
    EXPECT_THROW(CreateDelegate<void()>(add, &box), std::invalid_argument);
    EXPECT_EQ(std::any_cast<int>(GetDefaultValue(add.parameters[0])), 0);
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

    DataBindingValue<Transform> transform(id);
    transform.Evaluate(source);
    EXPECT_EQ(transform.Value.Get(), &object.GetTransform());
    EXPECT_EQ(source.table.Add(transform).Name(), "Transform 2");
    EXPECT_THAT([&] { DataBindingValue<Body>(id).Evaluate(source); },
                ThrowsMessage<std::logic_error>(testing::StartsWith("Can't Parse (Body) Value From")));
    EXPECT_THAT([&] { DataBindingValue<Body>(9).Evaluate(source); },
                ThrowsMessage<std::logic_error>("No Valid Definition For Type (Body) Assigned"));

    object.DestroyImmediately();
    transform.Evaluate(source);
    EXPECT_FALSE(transform.Value);
}

TEST(EngineExtensions, ASceneSearchEntersAnInactiveRootOnlyWhenAsked) {
    Body& hidden = GameObject::CreateInactive("Hidden").AddChildWith<Body>("Body");
    EXPECT_EQ(EngineExtensions::GetComponent<Body>(Search::ActiveOnly), nullptr);
    EXPECT_THAT(EngineExtensions::GetComponents<Body>(Search::IncludeInactive), ElementsAre(&hidden));
}

TEST(EngineExtensions, CollidersShareTheirBodyAndOneBox) {
    GameObject& body = GameObject::Create("Body").AddComponent<Body>().Owner();
    const std::array colliders{&body.AddChildWith<Collider>("Near"), &body.AddChildWith<Collider>("Far")};
    colliders[1]->GetTransform().SetLocalPosition({4, 0});
    EXPECT_EQ(&EngineExtensions::GetRoot(*colliders[1]), &body);
    EXPECT_EQ(EngineExtensions::CalculateBounds(colliders), (Bounds{{2, 0, 0}, {2.5f, 0.5f, 0.5f}}));
    EXPECT_TRUE(EngineExtensions::Contains(0b100001, 37));
}

} // namespace
} // namespace tendrio
