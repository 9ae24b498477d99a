/*
 * Fills a company's books with a fixed set of goods, services, customers, suppliers and opening
 * balances dated the first of January. The entry point sets up the company, then looks up the cash
 * box and warehouse it needs, opens the cash and bank balances, adds a second warehouse, and only
 * then writes the catalogue and the parties. All steps share one books::context, which carries the
 * connection, the company id and the time. The first error ends the run and is returned; these
 * functions neither begin nor roll back a transaction, so rows already written are left to the
 * caller.
 */
#include "app/demo_books.hpp"

#include <cstdio>

#include "books/company_books.hpp"
#include "books/ledger.hpp"
#include "books/numbering.hpp"
#include "books/posting_rules.hpp"
#include "books/stock.hpp"
#include "books/treasury.hpp"
#include "common/crypto.hpp"
#include "db/catalog_repository.hpp"
#include "db/parties_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/ledger_rules.hpp"

namespace qalamor::server::app {
namespace {

using books::outcome;

// A small fixed generator, so that every demo company gets the same catalogue and stock.
struct demo_random {
  // Must not be zero: shifts and xors of zero give zero again, and every draw would then be the
  // same.
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  // A 64-bit xorshift step. The three shifts belong together as a set, and changing one changes
  // every later draw and so the whole demo stock.
  std::uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  // Both ends are included: between(1, 4) takes a remainder of 0 to 3 and adds 1. The caller must
  // keep lo <= hi, as hi = lo - 1 would divide by zero.
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(next() % (hi - lo + 1));
  }
};

// The two names are appended to the family's names to make the product's. The unit sits here and
// not on the family because a carton is counted in another unit than the single tin or pack.
struct size_step {
  const char* ar;
  const char* en;
  int percent;  // price relative to the family's base price
  const char* unit;
};

// Pack sizes of each kind of goods.
const size_step weights[] = {{"500 غم", "500 g", 55, "قطعة"},
                             {"1 كغم", "1 kg", 100, "قطعة"},
                             {"2 كغم", "2 kg", 190, "قطعة"},
                             {"5 كغم", "5 kg", 450, "قطعة"}};
const size_step liquids[] = {{"500 مل", "500 ml", 55, "قطعة"},
                             {"1 لتر", "1 l", 100, "قطعة"},
                             {"1.5 لتر", "1.5 l", 145, "قطعة"},
                             {"4 لتر", "4 l", 370, "قطعة"}};
// The carton of 24 costs 22 times the 400 g tin, so it comes out a little cheaper than 24 single
// tins.
const size_step cans[] = {{"185 غم", "185 g", 60, "علبة"},
                          {"400 غم", "400 g", 100, "علبة"},
                          {"800 غم", "800 g", 180, "علبة"},
                          {"كرتونة 24 حبة", "carton of 24", 2200, "كرتونة"}};
const size_step packs[] = {{"علبة صغيرة", "small pack", 60, "علبة"},
                           {"علبة وسط", "medium pack", 100, "علبة"},
                           {"علبة كبيرة", "large pack", 170, "علبة"},
                           {"كرتونة 12", "carton of 12", 1100, "كرتونة"}};
// Three sizes where the other lists have four, which is why each family carries its own count.
const size_step spices[] = {
    {"100 غم", "100 g", 50, "علبة"}, {"250 غم", "250 g", 100, "علبة"}, {"500 غم", "500 g", 190, "علبة"}};

// One kind of goods, turned into one product for each entry of its size list. The size at 100
// percent sells at base_price itself as long as that is a multiple of 10; the other sizes are
// scaled from it and rounded.
struct family {
  const char* ar;
  const char* en;
  const char* category;
  std::int64_t base_price;  // fils, for the middle size
  int tax_rate;
  const size_step* sizes;
  int size_count;
};

// Expands to two initialisers, the pointer and the count, and so fills the last two members of
// family. The argument must be a real array: with a pointer, sizeof would give a wrong count.
#define SIZES(list) (list), static_cast<int>(sizeof(list) / sizeof((list)[0]))
// Row order matters. Product codes, barcodes and random draws follow it, so a row put in the
// middle renumbers all later goods and changes their stock and costs; a row added at the end
// leaves the earlier goods as they were.
const family families[] = {
    {"أرز بسمتي", "Basmati rice", "مواد تموينية", 1650, 0, SIZES(weights)},
    {"أرز مصري", "Egyptian rice", "مواد تموينية", 1100, 0, SIZES(weights)},
    {"سكر أبيض", "White sugar", "مواد تموينية", 750, 0, SIZES(weights)},
    {"طحين متعدد الاستعمالات", "All-purpose flour", "مواد تموينية", 600, 0, SIZES(weights)},
    {"عدس أحمر مجروش", "Split red lentils", "مواد تموينية", 1200, 0, SIZES(weights)},
    {"عدس بني", "Brown lentils", "مواد تموينية", 1250, 0, SIZES(weights)},
    {"حمص حب", "Chickpeas", "مواد تموينية", 1400, 0, SIZES(weights)},
    {"فول حب", "Fava beans", "مواد تموينية", 1150, 0, SIZES(weights)},
    {"برغل خشن", "Coarse bulgur", "مواد تموينية", 900, 0, SIZES(weights)},
    {"برغل ناعم", "Fine bulgur", "مواد تموينية", 900, 0, SIZES(weights)},
    {"فريكة", "Freekeh", "مواد تموينية", 2400, 0, SIZES(weights)},
    {"معكرونة", "Pasta", "مواد تموينية", 700, 0, SIZES(packs)},
    {"شعيرية", "Vermicelli", "مواد تموينية", 650, 0, SIZES(packs)},
    {"ملح طعام", "Table salt", "مواد تموينية", 300, 0, SIZES(weights)},
    {"زيت زيتون بكر ممتاز", "Extra virgin olive oil", "زيوت وسمون", 6500, 4, SIZES(liquids)},
    {"زيت دوار الشمس", "Sunflower oil", "زيوت وسمون", 1900, 4, SIZES(liquids)},
    {"زيت ذرة", "Corn oil", "زيوت وسمون", 2100, 4, SIZES(liquids)},
    {"سمن نباتي", "Vegetable ghee", "زيوت وسمون", 2800, 4, SIZES(cans)},
    {"سمن بلدي", "Local ghee", "زيوت وسمون", 9500, 4, SIZES(cans)},
    {"شاي أسود", "Black tea", "مشروبات", 2750, 16, SIZES(packs)},
    {"شاي أخضر", "Green tea", "مشروبات", 2300, 16, SIZES(packs)},
    {"قهوة عربية بالهيل", "Arabic coffee with cardamom", "مشروبات", 4200, 16, SIZES(spices)},
    {"قهوة تركية", "Turkish coffee", "مشروبات", 3600, 16, SIZES(spices)},
    {"قهوة سريعة الذوبان", "Instant coffee", "مشروبات", 3900, 16, SIZES(packs)},
    {"عصير برتقال", "Orange juice", "مشروبات", 1250, 16, SIZES(liquids)},
    {"عصير مانجا", "Mango juice", "مشروبات", 1350, 16, SIZES(liquids)},
    {"مياه معدنية", "Mineral water", "مشروبات", 350, 16, SIZES(liquids)},
    {"تونا بالزيت", "Tuna in oil", "معلبات", 1150, 10, SIZES(cans)},
    {"سردين", "Sardines", "معلبات", 650, 10, SIZES(cans)},
    {"فول مدمس", "Cooked fava beans", "معلبات", 450, 10, SIZES(cans)},
    {"حمص بالطحينة", "Hummus with tahini", "معلبات", 550, 10, SIZES(cans)},
    {"ذرة حلوة", "Sweet corn", "معلبات", 600, 10, SIZES(cans)},
    {"بازيلاء", "Green peas", "معلبات", 550, 10, SIZES(cans)},
    {"معجون طماطم", "Tomato paste", "معلبات", 500, 10, SIZES(cans)},
    {"زيتون أخضر", "Green olives", "معلبات", 1800, 10, SIZES(cans)},
    {"زيتون أسود", "Black olives", "معلبات", 1950, 10, SIZES(cans)},
    {"مخلل خيار", "Pickled cucumbers", "معلبات", 1100, 10, SIZES(cans)},
    {"حليب طويل الأجل", "UHT milk", "ألبان", 950, 4, SIZES(liquids)},
    {"حليب بودرة", "Milk powder", "ألبان", 5200, 4, SIZES(packs)},
    {"لبنة", "Labneh", "ألبان", 2100, 4, SIZES(cans)},
    {"جبنة بيضاء", "White cheese", "ألبان", 3400, 4, SIZES(cans)},
    {"جبنة نابلسية", "Nabulsi cheese", "ألبان", 4100, 4, SIZES(cans)},
    {"جبنة مثلثات", "Cheese triangles", "ألبان", 1650, 4, SIZES(packs)},
    {"زبدة", "Butter", "ألبان", 2250, 4, SIZES(packs)},
    {"حلاوة طحينية", "Halawa", "حلويات وسكاكر", 1900, 16, SIZES(cans)},
    {"طحينة", "Tahini", "حلويات وسكاكر", 2300, 16, SIZES(cans)},
    {"مربى مشمش", "Apricot jam", "حلويات وسكاكر", 1450, 16, SIZES(cans)},
    {"مربى فراولة", "Strawberry jam", "حلويات وسكاكر", 1450, 16, SIZES(cans)},
    {"عسل طبيعي", "Natural honey", "حلويات وسكاكر", 7500, 16, SIZES(cans)},
    {"تمر مجدول", "Medjool dates", "حلويات وسكاكر", 5500, 0, SIZES(weights)},
    {"بسكويت بالتمر", "Date biscuits", "حلويات وسكاكر", 900, 16, SIZES(packs)},
    {"شوكولاتة بالحليب", "Milk chocolate", "حلويات وسكاكر", 1250, 16, SIZES(packs)},
    {"رقائق بطاطا", "Potato chips", "حلويات وسكاكر", 450, 16, SIZES(packs)},
    {"مكسرات مشكلة", "Mixed nuts", "حلويات وسكاكر", 6900, 16, SIZES(weights)},
    {"فستق حلبي", "Pistachios", "حلويات وسكاكر", 9800, 16, SIZES(weights)},
    {"زعتر بلدي", "Local zaatar", "بهارات", 2600, 10, SIZES(spices)},
    {"سماق", "Sumac", "بهارات", 1900, 10, SIZES(spices)},
    {"كمون مطحون", "Ground cumin", "بهارات", 1700, 10, SIZES(spices)},
    {"فلفل أسود", "Black pepper", "بهارات", 2200, 10, SIZES(spices)},
    {"بهارات مشكلة", "Mixed spices", "بهارات", 2000, 10, SIZES(spices)},
    {"كركم", "Turmeric", "بهارات", 1500, 10, SIZES(spices)},
    {"قرفة مطحونة", "Ground cinnamon", "بهارات", 1800, 10, SIZES(spices)},
    {"هيل حب", "Cardamom pods", "بهارات", 8900, 10, SIZES(spices)},
    {"مسحوق غسيل", "Washing powder", "منظفات", 3200, 16, SIZES(packs)},
    {"سائل جلي", "Dishwashing liquid", "منظفات", 1100, 16, SIZES(liquids)},
    {"منظف أرضيات", "Floor cleaner", "منظفات", 1300, 16, SIZES(liquids)},
    {"مناديل ورقية", "Tissues", "منظفات", 950, 16, SIZES(packs)},
    {"أكياس قمامة", "Garbage bags", "منظفات", 800, 16, SIZES(packs)},
    {"ورق ألمنيوم", "Aluminium foil", "منظفات", 1400, 16, SIZES(packs)},
};
#undef SIZES

// Here the price goes to the product unchanged, with no size percentage and no rounding.
struct service_item {
  const char* ar;
  const char* en;
  std::int64_t price;
  int tax_rate;
};
const service_item services[] = {
    {"توصيل طلبات داخل عمّان", "Delivery within Amman", 2000, 16},
    {"توصيل طلبات خارج عمّان", "Delivery outside Amman", 5000, 16},
    {"تغليف هدايا", "Gift wrapping", 1500, 16},
    {"تركيب رفوف عرض", "Display shelf fitting", 25000, 16},
    {"تجهيز سلال رمضانية", "Ramadan basket packing", 3000, 16},
    {"استشارة تموينية للمطاعم", "Catering supply consulting", 40000, 0},
};

// Shared by customers and suppliers. The opening amount is positive in both tables, and the side
// of the posting, debit or credit, says who owes whom. An opening of 0 means no entry is posted,
// and a null tax_number means none is known.
struct party {
  const char* name;
  bool company;
  const char* phone;
  const char* city;
  const char* tax_number;
  std::int64_t opening;  // fils: what they owe (customers) or are owed (suppliers)
  int terms;
};
const party customers[] = {
    {"سوبرماركت الأمانة", true, "+962 79 551 2340", "عمّان", "10234567", 1245500, 30},
    {"بقالة أبو خليل", true, "+962 78 440 1122", "الزرقاء", nullptr, 386250, 30},
    {"مطعم الديوان", true, "+962 77 210 9988", "عمّان", "10998712", 2150000, 45},
    {"فندق البتراء الذهبي", true, "+962 3 215 6677", "العقبة", "11456320", 0, 60},
    {"مخابز الشرق", true, "+962 79 330 4455", "إربد", "10776521", 740000, 30},
    {"شركة الواحة للتموين", true, "+962 6 552 8800", "عمّان", "12004561", 3980750, 60},
    {"محلات السلام التجارية", true, "+962 79 662 1010", "السلط", nullptr, 0, 30},
    {"حلويات الصفا", true, "+962 78 901 2233", "عمّان", "10554433", 512000, 30},
    {"كافتيريا الجامعة", true, "+962 77 454 7788", "إربد", nullptr, 95500, 15},
    {"مؤسسة النجمة التجارية", true, "+962 79 118 6543", "مادبا", "11223300", 0, 30},
    {"ميني ماركت الياسمين", true, "+962 78 772 3344", "الزرقاء", nullptr, 221000, 30},
    {"مطعم بيت الزيتون", true, "+962 79 886 5500", "عمّان", "10887766", 0, 45},
    {"سامي العلي", false, "+962 79 123 4567", "عمّان", nullptr, 45750, 0},
    {"ريم الخطيب", false, "+962 77 765 4321", "إربد", nullptr, 0, 0},
    {"خالد المصري", false, "+962 78 345 6789", "عمّان", nullptr, 0, 0},
    {"مستشفى الرحمة", true, "+962 6 465 2200", "عمّان", "11778899", 1680000, 60},
    {"نادي الفروسية", true, "+962 6 585 1234", "عمّان", "12113344", 0, 30},
    {"مدرسة المستقبل", true, "+962 6 533 9090", "عمّان", "12556677", 610000, 45},
};
// Every supplier has a tax number, and add_parties relies on that by copying it without a null
// test.
const party suppliers[] = {
    {"شركة المطاحن الأردنية", true, "+962 6 412 3300", "عمّان", "20112233", 4250000, 30},
    {"مصنع الزيوت الحديثة", true, "+962 5 398 1200", "الزرقاء", "20445566", 2180500, 45},
    {"شركة الألبان الوطنية", true, "+962 6 488 7700", "عمّان", "20778899", 960000, 15},
    {"مستودعات الأغذية المتحدة", true, "+962 6 439 5500", "عمّان", "21001122", 3315000, 30},
    {"شركة البن العربي", true, "+962 2 724 1100", "إربد", "21334455", 0, 30},
    {"شركة المعلبات الذهبية", true, "+962 5 361 8800", "الزرقاء", "21667788", 1420000, 60},
    {"مصنع المنظفات الأردني", true, "+962 6 402 6600", "سحاب", "21990011", 0, 30},
    {"شركة الحلويات الشامية", true, "+962 6 477 2200", "عمّان", "22223344", 755250, 30},
    {"مؤسسة البهارات الشرقية", true, "+962 79 220 3311", "السلط", "22556677", 0, 15},
    {"شركة التمور الطبيعية", true, "+962 3 201 7788", "العقبة", "22889900", 1200000, 30},
};

// EAN-13 with the GS1 check digit: weights 3 and 1 from the rightmost data digit.
std::string ean13(const std::string& twelve) {
  // Worked through for the first product, 625481200001: from the right the weighted digits are 3 +
  // 0 + 0 + 0 + 0 + 2 + 3 + 8 + 12 + 5 + 6 + 6 = 45, so the check digit is 5 and the barcode
  // 6254812000015. The argument must hold at least twelve characters, all of them digits.
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[static_cast<std::size_t>(11 - i)] - '0') * (i % 2 == 0 ? 3 : 1);
  // The outer remainder covers a sum that is already a multiple of ten, where 10 - 0 would
  // otherwise give 10 and not a single digit.
  return twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Turns a failed random source into an internal error, so callers can pass it on like the other
// failures here.
outcome<std::string> uuid() {
  auto id = crypto::random_uuid();
  if (!id) return domain::internal_error();
  return *id;
}

// Writes each product before its stock, because the stock adjustment refers to the product by id.
// Both warehouses must already exist. Names, codes, prices and quantities come out the same on
// each run, while the ids are random and differ.
outcome<void> add_catalogue(books::context& ctx, const std::string& main, const std::string& second,
                            const std::string& opening_date) {
  db::catalog_repository catalog(ctx.db);
  // Created anew on each call, so the sequence starts from the same state for every company.
  // Drawing a number more or less for one product shifts the values of all products after it.
  demo_random rnd;
  int serial = 0;
  for (const auto& f : families) {
    for (int s = 0; s < f.size_count; ++s) {
      const size_step& size = f.sizes[s];
      // Counts from 1 and feeds both the code and the barcode, which keeps them unique within the
      // company.
      ++serial;
      auto id = uuid();
      if (!id) return id.error();
      db::product_record p;
      p.id = *id;
      p.company_id = ctx.company_id;
      p.name_ar = std::string(f.ar) + " " + size.ar;
      p.name = std::string(f.en) + " " + size.en;
      char code[16];
      std::snprintf(code, sizeof code, "FD-%04d", serial);
      p.code = code;
      char digits[32];
      // Gives exactly the twelve digits ean13 needs, 3 + 4 + 5, as long as the serial stays below
      // 100000.
      std::snprintf(digits, sizeof digits, "625%04d%05d", 4812, serial);
      p.barcode = ean13(digits);
      p.category = f.category;
      p.unit = size.unit;
      // Integer arithmetic throughout: 500 g of a family priced at 1650 is 1650 * 55 / 100 = 907,
      // plus 5 is 912, and dividing and multiplying by 10 gives 910.
      p.price = (f.base_price * size.percent / 100 + 5) / 10 * 10;  // whole 10 fils
      p.tax_rate = f.tax_rate;
      p.track_stock = true;
      // One of 5000, 10000, 15000 or 20000, on the same scale of 1000 per unit as the quantities
      // below.
      p.stock_alert_at = rnd.between(1, 4) * 5000;
      p.created_at = p.updated_at = ctx.now;
      if (auto w = catalog.insert(p); !w) return books::storage(w.error());
      // Opening stock at a cost between 62% and 80% of the price, in the main warehouse
      // and for some goods in the second one too.
      const std::int64_t unit_cost = p.price * rnd.between(62, 80) / 100;
      // At least 6000, so every product has opening stock in the main warehouse.
      const std::int64_t main_qty = rnd.between(6, 160) * 1000;
      // The second warehouse gets stock when the draw is 0 to 3, four times in ten on average. The
      // quantity is drawn only then, so products do not all use the same number of draws.
      for (const auto& [warehouse, quantity] :
           {std::pair{main, main_qty}, std::pair{second, rnd.between(0, 9) < 4 ? rnd.between(5, 60) * 1000 : 0}}) {
        // Reached only for goods the second warehouse does not hold; no adjustment is made for
        // them.
        if (quantity == 0) continue;
        books::adjustment_input in;
        in.warehouse_id = warehouse;
        in.product_id = p.id;
        in.direction = "in";
        in.quantity = quantity;
        in.opening = true;
        in.unit_cost = unit_cost;
        in.date = opening_date;
        in.notes = "رصيد افتتاحي";
        if (auto done = books::adjust_stock(ctx, in); !done) return done.error();
      }
    }
  }
  for (const auto& s : services) {
    auto id = uuid();
    if (!id) return id.error();
    db::product_record p;
    p.id = *id;
    p.company_id = ctx.company_id;
    p.type = "service";
    p.name_ar = s.ar;
    p.name = s.en;
    char code[16];
    // The serial runs on from the goods instead of starting again: after 266 goods the first
    // service is 267, which the remainder turns into SV-67. The remainder keeps two digits, so
    // codes would repeat from the hundredth service on.
    std::snprintf(code, sizeof code, "SV-%02d", ++serial % 100);
    p.code = code;
    p.category = "خدمات";
    p.unit = "خدمة";
    p.price = s.price;
    p.tax_rate = s.tax_rate;
    // Services are not counted, so unlike goods they get no alert level and no stock adjustment.
    p.track_stock = false;
    p.created_at = p.updated_at = ctx.now;
    if (auto w = catalog.insert(p); !w) return books::storage(w.error());
  }
  return ok;
}

// Writes each party and then, if something is owed, posts its opening balance. The record goes in
// first because the posting names the party by id. Customers are debited to receivables and
// suppliers credited to payables.
outcome<void> add_parties(books::context& ctx, const std::string& opening_date) {
  db::parties_repository repo(ctx.db);
  for (const auto& c : customers) {
    auto id = uuid();
    if (!id) return id.error();
    db::customer_record r;
    r.id = *id;
    r.company_id = ctx.company_id;
    r.name = c.name;
    r.is_company = c.company;
    r.phone = c.phone;
    r.city = c.city;
    // The test is needed because several customers have a null here, and the field is then left as
    // the record was created.
    if (c.tax_number) r.tax_number = c.tax_number;
    r.payment_terms = c.terms;
    // In fils, like the opening balances; it lies above the largest of those, 3980750, so no demo
    // customer starts over the limit.
    r.credit_limit = c.company ? 5000000 : 0;
    r.created_at = r.updated_at = ctx.now;
    if (auto w = repo.insert(r); !w) return books::storage(w.error());
    // Skipping before take_number means no opening reference is used up for a customer who owes
    // nothing.
    if (c.opening == 0) continue;
    auto number = books::take_number(ctx, "opening_balance", opening_date);
    if (!number) return number.error();
    books::opening_balance_doc doc;
    // The party's own id serves as the document id, and source_type tells customer openings from
    // supplier ones.
    doc.id = r.id;
    doc.reference = number->reference;
    doc.date = opening_date;
    doc.description = "رصيد افتتاحي — " + r.name;
    doc.account_code = domain::codes::receivable;
    doc.amount = c.opening;
    doc.side = "debit";
    doc.customer_id = r.id;
    doc.source_type = "customer_opening";
    if (auto posted = books::post(ctx, books::opening_balance_posting(doc)); !posted) return posted.error();
  }
  for (const auto& s : suppliers) {
    auto id = uuid();
    if (!id) return id.error();
    // Drawn from a series of its own and before the zero test further down, so every supplier gets
    // a code, including those with no opening balance.
    auto code = books::take_number(ctx, "supplier_code", opening_date);
    if (!code) return code.error();
    db::supplier_record r;
    r.id = *id;
    r.company_id = ctx.company_id;
    r.name = s.name;
    r.supplier_code = code->reference;
    r.phone = s.phone;
    r.city = s.city;
    r.tax_number = s.tax_number;
    r.payment_terms = s.terms;
    r.created_at = r.updated_at = ctx.now;
    if (auto w = repo.insert(r); !w) return books::storage(w.error());
    if (s.opening == 0) continue;
    auto number = books::take_number(ctx, "opening_balance", opening_date);
    if (!number) return number.error();
    books::opening_balance_doc doc;
    doc.id = r.id;
    doc.reference = number->reference;
    doc.date = opening_date;
    doc.description = "رصيد افتتاحي — " + r.name;
    doc.account_code = domain::codes::payable;
    doc.amount = s.opening;
    // The mirror of the customers' debit: the amount is what the company owes.
    doc.side = "credit";
    doc.supplier_id = r.id;
    doc.source_type = "supplier_opening";
    if (auto posted = books::post(ctx, books::opening_balance_posting(doc)); !posted) return posted.error();
  }
  return ok;
}

// Posts the opening balance of one cash box or bank account as a debit. The amount is in fils and
// is posted as given, with no test for zero.
outcome<void> open_treasury(books::context& ctx, const std::string& ledger_account, std::int64_t amount,
                            const std::string& name, const std::string& date) {
  auto number = books::take_number(ctx, "opening_balance", date);
  if (!number) return number.error();
  auto id = uuid();
  if (!id) return id.error();
  books::opening_balance_doc doc;
  doc.id = *id;
  doc.reference = number->reference;
  doc.date = date;
  doc.description = "رصيد افتتاحي — " + name;
  // Names the exact ledger account by id, where the parties use a shared account code, since each
  // treasury account has its own ledger account.
  doc.account_id = ledger_account;
  doc.amount = amount;
  doc.side = "debit";
  auto p = books::opening_balance_posting(doc);
  // There is no customer or supplier to take an id from, so one new id serves both the document
  // and the ledger entry.
  p.entry_id = *id;
  if (auto posted = books::post(ctx, p); !posted) return posted.error();
  return ok;
}

}  // namespace

// Meant for a company whose books are not set up yet, as set_up_company is the first call. The
// order after it matters: later steps use the cash box, the warehouses and the numbering.
outcome<void> add_demo_books(books::context& ctx) {
  if (auto r = books::set_up_company(ctx); !r) return r.error();
  const std::string today = domain::today_iso(ctx.now);
  // Keeps the year of today's date and replaces the rest, so the balances are never dated later
  // than today.
  const std::string opening_date = today.substr(0, 4) + "-01-01";

  auto box = db::treasury_repository(ctx.db).default_of(ctx.company_id, "cash");
  if (!box) return books::storage(box.error());
  // The lookup can succeed and still find nothing. Without a default cash box there is no ledger
  // account to open, so this counts as an internal error.
  if (!*box) return domain::internal_error();
  books::treasury_account_input bank;
  bank.kind = "bank";
  bank.name = "البنك العربي — الحساب الجاري";
  bank.bank_name = "البنك العربي";
  bank.branch = "الشميساني";
  bank.account_number = "0118-123456-500";
  bank.iban = "JO94ARAB1180000000001234567890";
  bank.is_default = true;
  auto bank_account = books::create_treasury_account(ctx, bank);
  if (!bank_account) return bank_account.error();
  // The cash box and then the bank take the first references used here from the opening_balance
  // series; customers and suppliers follow in table order.
  if (auto r = open_treasury(ctx, (*box)->account_id, 2850000, (*box)->name, opening_date); !r) return r.error();
  if (auto r = open_treasury(ctx, bank_account->account_id, 38500000, bank_account->name, opening_date); !r)
    return r.error();

  db::catalog_repository catalog(ctx.db);
  auto warehouses = catalog.warehouses(ctx.company_id);
  if (!warehouses) return books::storage(warehouses.error());
  // Guards the front() below, which is undefined on an empty list.
  if (warehouses->empty()) return domain::internal_error();
  // The list was read before the second warehouse is inserted, so the new one cannot be picked as
  // the main one. The id is copied, as it is needed until the catalogue is written.
  const std::string main = warehouses->front().id;
  auto second_id = uuid();
  if (!second_id) return second_id.error();
  db::warehouse_record second;
  second.id = *second_id;
  second.company_id = ctx.company_id;
  second.name_ar = "مستودع الزرقاء";
  second.code = "ZRQ";
  second.location = "الزرقاء — المنطقة الصناعية";
  second.created_at = second.updated_at = ctx.now;
  if (auto w = catalog.insert(second); !w) return books::storage(w.error());

  // Comes after the insert above because opening stock is booked into both warehouses.
  if (auto r = add_catalogue(ctx, main, second.id, opening_date); !r) return r.error();
  if (auto r = add_parties(ctx, opening_date); !r) return r.error();
  return ok;
}

}  // namespace qalamor::server::app
