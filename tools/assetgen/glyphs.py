"""Small pattern pictures of each estate type's trade, used on rooftop billboards.

Letters are palette keys resolved by the caller: w white, k outline, and a, b, c, d the
first to fourth colour given with the glyph.
"""

ESTATE_GLYPHS = {
    "newsstand": (["aaaaaaa.", "awwwwwaa", "akkwkkab", "awwwwwab", "akkwkkab", "awwwwwab",
                   "aaaaaaab", ".bbbbbbb"], ["grey", "grey"]),
    "flowers": ([".a...a..", "aba.aba.", ".a.c.a..", "..cc.c..", "...cc...", "..dddd..",
                 "..dddd..", "...dd..."], ["pink", "yellow", "green", "brown"]),
    "cafe": ([".c..c...", "..c..c..", "bbbbbb..", "aaaaaaaa", "aaaaaa.a", "aaaaaaaa",
              ".aaaa..."], ["red", "brown", "grey"]),
    "bakery": (["..aaaa...", ".aabbaa..", "aababbaa.", "abababba.", "aaaaaaaa.",
                ".cccccc.."], ["orange", "yellow", "brown"]),
    "bookshop": (["aaa.bbb.", "awa.bwb.", "awa.bwb.", "awaabwbb", "awawbwbw", "aaaabbbb"],
                 ["red", "blue"]),
    "pharmacy": (["..aaa..", "..aaa..", "aaaaaaa", "aaaaaaa", "aaaaaaa", "..aaa..", "..aaa.."],
                 ["green"]),
    "pizzeria": (["bbbbbbbbb", "aaacaaaca", ".aaaaaca.", "..acaaa..", "...aaa...", "....a...."],
                 ["yellow", "brown", "red"]),
    "cinema": ([".aaaaa.", "aawawaa", "aaaaaaa", "awaaawa", "aaaaaaa", "aawawaa", ".aaaaa."],
               ["grey"]),
    "gym": (["aa.....aa", "aa.....aa", "aabbbbbaa", "aa.....aa", "aa.....aa"], ["navy", "grey"]),
    "bank": ([".aaaaa.", "aabbbaa", "aabaaaa", "aabbbaa", "aaaabaa", "aabbbaa", ".aaaaa."],
             ["gold", "brown"]),
    "hotel": (["...a...", "...a...", "aaaaaaa", ".aaaaa.", "..aaa..", ".aa.aa.", "aa...aa"],
              ["yellow"]),
    "tower": (["..aaa..", "aaaaaaa", "abbbbba", "abbabba", "abbbbba", "aaaaaaa"],
              ["brown", "sand"]),
    "toys": ([".aaa.", "aawaa", "aaaaa", ".aaa.", "..b..", "...b.", "..b.."], ["red", "grey"]),
    "arcade": (["...c...", "...c...", "..ccc..", "aaaaaaa", "abaaaba", "aaaaaaa"],
               ["navy", "pink", "red"]),
}
