#!/usr/bin/env python3
"""Writes data/voice/<lang>/clips.tsv for every language but English (whose list is kept by
hand): the words of each clip, from the language's numbers in words (data/lang/<lang>.numbers,
ICU's spell-out) and the lines below, which we wrote and which await a native speaker's review.

Every language but English says its amounts the same way, from these clips:
  price.0 .. price.99            the whole amount with its money ("veintiún euros")
  price.100 .. price.900         a whole number of hundreds with its money ("doscientos euros")
  num.100_on .. num.900_on       the hundreds when more follows ("ciento", "deux cent")
  price_on.N                     only where N after the hundreds is said otherwise than alone
                                 ("ciento un euros", "一百零五元"); else price.N follows
  num.0 .. num.9                 the digits as they are keyed
The tool checks that these, joined, say every amount from 100 to 999 as ICU writes it.

  make_clips.py            writes the files
  make_clips.py --check    fails (and says where) when a file differs from what it would write
"""

import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The keys of the lines every language says, in the English list's order.
FIXED_KEYS = [
    "key.clear", "prompt.key_price", "prompt.add", "prompt.bag", "prompt.total", "prompt.cash",
    "prompt.card", "prompt.receipt", "prompt.cart", "try_again", "praise.1", "praise.2",
    "praise.3", "end.stars3", "end.stars2", "end.stars1", "end.time_up",
]
ITEM_KEYS = [
    "apple", "banana", "carrot", "cheese", "milk", "bread", "egg", "cookie", "juice", "grapes",
    "melon", "strawberry", "broccoli", "tomato", "cupcake", "lollipop", "soup", "paper",
    "teddy", "icecream",
]

LINES = {
    "es": {
        "fixed": ["borrar", "Escribe el precio", "Pulsa sumar", "Mételo en la bolsa",
                  "Pulsa total", "Lleva el dinero a la caja", "Lleva la tarjeta al datáfono",
                  "Da el recibo", "Ponlo en el carrito", "Inténtalo otra vez", "¡Sí!",
                  "¡Muy bien!", "¡Buen trabajo!", "¡Tres estrellas!", "¡Dos estrellas!",
                  "¡Una estrella!", "¡Se acabó el tiempo!"],
        "items": ["una manzana", "un plátano", "una zanahoria", "queso", "leche", "pan",
                  "un huevo", "una galleta", "zumo", "uvas", "un melón", "una fresa", "brócoli",
                  "un tomate", "una magdalena", "una piruleta", "sopa", "papel", "un osito",
                  "un helado"],
    },
    "pt-BR": {
        "fixed": ["apagar", "Digite o preço", "Aperte somar", "Coloque na sacola",
                  "Aperte total", "Leve o dinheiro à gaveta",
                  "Leve o cartão à maquininha", "Entregue o recibo",
                  "Coloque no carrinho", "Tente de novo", "Isso!", "Muito bem!",
                  "Ótimo trabalho!", "Três estrelas!", "Duas estrelas!", "Uma estrela!",
                  "Acabou o tempo!"],
        "items": ["uma maçã", "uma banana", "uma cenoura", "queijo", "leite", "pão", "um ovo",
                  "um biscoito", "suco", "uvas", "um melão", "um morango", "brócolis",
                  "um tomate", "um bolinho", "um pirulito", "sopa", "papel", "um ursinho",
                  "um sorvete"],
    },
    "fr": {
        "fixed": ["effacer", "Tape le prix", "Appuie sur ajouter", "Mets-le dans le sac",
                  "Appuie sur total", "Porte l'argent au tiroir-caisse",
                  "Porte la carte au terminal", "Donne le ticket", "Mets-le dans le chariot",
                  "Essaie encore", "Oui !", "Bravo !", "Super travail !", "Trois étoiles !",
                  "Deux étoiles !", "Une étoile !", "Le temps est écoulé !"],
        "items": ["une pomme", "une banane", "une carotte", "du fromage", "du lait", "du pain",
                  "un œuf", "un biscuit", "du jus", "du raisin", "un melon", "une fraise",
                  "du brocoli", "une tomate", "un petit gâteau", "une sucette", "de la soupe",
                  "du papier", "un nounours", "une glace"],
    },
    "hi": {
        "fixed": ["मिटाओ", "दाम लिखो", "जोड़ो दबाओ", "इसे थैले में रखो", "कुल दबाओ",
                  "पैसे दराज़ में ले जाओ", "कार्ड को मशीन तक ले जाओ", "रसीद दो",
                  "इसे ट्रॉली में रखो", "फिर से कोशिश करो", "हाँ!", "बहुत बढ़िया!", "शाबाश!",
                  "तीन सितारे!", "दो सितारे!", "एक सितारा!", "समय खत्म!"],
        "items": ["एक सेब", "एक केला", "एक गाजर", "थोड़ा पनीर", "थोड़ा दूध", "थोड़ी ब्रेड",
                  "एक अंडा", "एक बिस्कुट", "थोड़ा जूस", "थोड़े अंगूर", "एक खरबूजा",
                  "एक स्ट्रॉबेरी", "थोड़ी ब्रोकली", "एक टमाटर", "एक कपकेक", "एक लॉलीपॉप",
                  "थोड़ा सूप", "थोड़ा कागज़", "एक टेडी", "एक आइसक्रीम"],
    },
    "ar": {
        "fixed": ["امسح", "اكتب السعر", "اضغط أضف", "ضعه في الكيس", "اضغط المجموع",
                  "خذ النقود إلى الدرج", "خذ البطاقة إلى الآلة", "أعط الإيصال",
                  "ضعه في العربة", "حاول مرة أخرى", "نعم!", "أحسنت!", "عمل رائع!",
                  "ثلاث نجوم!", "نجمتان!", "نجمة واحدة!", "انتهى الوقت!"],
        "items": ["تفاحة", "موزة", "جزرة", "جبن", "حليب", "خبز", "بيضة", "بسكويتة", "عصير",
                  "عنب", "شمامة", "فراولة", "بروكلي", "طماطم", "كب كيك", "مصاصة", "حساء", "ورق",
                  "دبدوب", "آيس كريم"],
    },
    "zh-CN": {
        "fixed": ["清除", "输入价格", "按加号", "放进袋子里", "按总计", "把钱放进抽屉",
                  "把卡拿到刷卡机", "给收据", "放进购物车", "再试一次", "对！", "真棒！",
                  "做得好！", "三颗星！", "两颗星！", "一颗星！", "时间到！"],
        "items": ["一个苹果", "一根香蕉", "一根胡萝卜", "一些奶酪", "一些牛奶", "一些面包",
                  "一个鸡蛋", "一块饼干", "一些果汁", "一些葡萄", "一个甜瓜", "一颗草莓",
                  "一些西兰花", "一个西红柿", "一个纸杯蛋糕", "一根棒棒糖", "一些汤", "一些纸",
                  "一只小熊", "一个冰淇淋"],
    },
}

# How a language writes its words together: Chinese runs them on without spaces; in Arabic
# "and" (و) is written onto the word after it. The game's captions join clips the same way,
# from these lines of clips.tsv.
JOIN = {"zh-CN": ""}
GLUE = {"ar": "و"}


def money_es(words, n, after_hundreds):
    if n == 1 and not after_hundreds:
        return "un euro"
    # "uno" before a noun is "un" ("veintiún", "treinta y un euros").
    if words == "uno" or words.endswith(" uno"):
        words = words[:-3] + "un"
    elif words.endswith("veintiuno"):
        words = words[:-len("veintiuno")] + "veintiún"
    return f"{words} euros"


def money_fr(words, n, after_hundreds):
    # Below two the noun stays singular ("zéro euro", "un euro"); "cent un euros" does not.
    return f"{words} euro" if n < 2 and not after_hundreds else f"{words} euros"


def money_pt(words, n, after_hundreds):
    return "um real" if n == 1 and not after_hundreds else f"{words} reais"


def money_hi(words, n, after_hundreds):
    return "एक रुपया" if n == 1 and not after_hundreds else f"{words} रुपये"


def money_ar(words, n, after_hundreds):
    # A masculine noun: eleven is أحد عشر (ICU's plain number is the feminine).
    words = words.replace("إحدى عشر", "أحد عشر")
    if after_hundreds and n in (1, 2):
        return f"{words} جنيه"
    if n == 0:
        return "صفر جنيه"
    if n == 1:
        return "جنيه واحد"
    if n == 2:
        return "جنيهان"
    if n % 100 == 0:
        # A number of hundreds takes the noun in the singular, two hundred in its bound form.
        return ("مائتا" if n == 200 else words) + " جنيه"
    last = n % 100
    # Three to ten count a plural, eleven to ninety-nine a singular (accusative).
    if 3 <= last <= 10:
        return f"{words} جنيهات"
    return f"{words} جنيهًا"


def money_zh(words, n, after_hundreds):
    # Two of something is 两, not 二, on its own.
    if n == 2 and not after_hundreds:
        words = "两"
    return f"{words}元"


MONEY = {"es": money_es, "pt-BR": money_pt, "fr": money_fr, "hi": money_hi, "ar": money_ar,
         "zh-CN": money_zh}


def read_numbers(lang):
    path = os.path.join(ROOT, "data", "lang", f"{lang}.numbers")
    numbers = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            n, words = line.rstrip("\n").split("\t")
            # ICU writes zero as 〇 in Chinese numerals; spoken and shown to a child it is 零.
            numbers[int(n)] = words.replace("〇", "零")
    if sorted(numbers) != list(range(1000)):
        raise ValueError(f"{path}: not the numbers 0 to 999")
    return numbers


def joined(lang, parts):
    sep = JOIN.get(lang, " ")
    glue = GLUE.get(lang)
    out = ""
    for part in parts:
        if out and not (glue and (out == glue or out.endswith(" " + glue))):
            out += sep
        out += part
    return out


def common_prefix(texts):
    prefix = texts[0]
    for text in texts[1:]:
        while not text.startswith(prefix):
            prefix = prefix[:-1]
    return prefix


def clips_of(lang):
    numbers = read_numbers(lang)
    money = MONEY[lang]
    lines = LINES[lang]
    clips = [(f"num.{d}", numbers[d]) for d in range(10)]
    clips += [(f"price.{n}", money(numbers[n], n, False)) for n in range(100)]
    clips += [(f"price.{h}00", money(numbers[h * 100], h * 100, False)) for h in range(1, 10)]
    prefixes = {}
    suffixes = {}
    for h in range(1, 10):
        texts = [numbers[h * 100 + r] for r in range(1, 100)]
        prefix = common_prefix(texts)
        if JOIN.get(lang, " ") == " " and not prefix.endswith(" "):
            # Cut at a word's end: "deux cent " of "deux cent un" and "deux cent deux".
            prefix = prefix[:prefix.rfind(" ") + 1]
        prefixes[h] = prefix
        for r in range(1, 100):
            rest = numbers[h * 100 + r][len(prefix):]
            if suffixes.setdefault(r, rest) != rest:
                raise ValueError(f"{lang}: {h * 100 + r} is not the hundreds and then {r}")
    # Arabic's "and" stays with the hundreds ("مائة و" + "خمسة وأربعون").
    if GLUE.get(lang):
        glue = GLUE[lang]
        if all(s.startswith(glue) for s in suffixes.values()):
            for h in prefixes:
                prefixes[h] = prefixes[h] + glue
            suffixes = {r: s[len(glue):] for r, s in suffixes.items()}
    clips += [(f"num.{h}00_on", prefixes[h].strip()) for h in range(1, 10)]
    plain = dict(clips)
    after = {}
    for r in range(1, 100):
        said = money(suffixes[r].strip(), r, True)
        if said != plain[f"price.{r}"]:
            after[r] = said
    clips += [(f"price_on.{r}", after[r]) for r in sorted(after)]
    # Every amount of 100 to 999, as the game joins its clips, is the number ICU writes.
    for n in range(100, 1000):
        h, r = divmod(n, 100)
        if r == 0:
            continue
        said = joined(lang, [prefixes[h].strip(), suffixes[r].strip()])
        if said != numbers[n]:
            raise ValueError(f"{lang}: {n} would be said {said!r}, ICU writes {numbers[n]!r}")
    clips += list(zip(FIXED_KEYS, lines["fixed"], strict=True))
    clips += [(f"item.{k}", w) for k, w in zip(ITEM_KEYS, lines["items"], strict=True)]
    return clips


def text_of(lang):
    out = [
        f"# The {lang} voice bank's clips: key TAB the words said (tools/voice/make_bank.py).",
        "# Made by tools/voice/make_clips.py from data/lang/" + lang + ".numbers and its own table;",
        "# do not edit here. The words were written by the game's developers and await a native",
        "# speaker's review, as its PO file does.",
        "#@review awaits a native speaker",
    ]
    if lang in JOIN:
        out.append("#@join none")
    if lang in GLUE:
        out.append(f"#@glue {GLUE[lang]}")
    out += [f"{key}\t{words}" for key, words in clips_of(lang)]
    return "\n".join(out) + "\n"


def main(argv):
    check = "--check" in argv
    bad = 0
    for lang in LINES:
        path = os.path.join(ROOT, "data", "voice", lang, "clips.tsv")
        try:
            text = text_of(lang)
        except (OSError, ValueError) as e:
            print(f"make_clips: {e}", file=sys.stderr)
            return 1
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        print(f"make_clips: {path} differs from what make_clips.py writes",
                              file=sys.stderr)
                        bad += 1
            except OSError as e:
                print(f"make_clips: {e}", file=sys.stderr)
                bad += 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
