// Income rows, one function per line of the report.

pub fn income_001(total: i64) -> String {
    (total + 1).to_string()
}

pub fn income_002(total: i64) -> String {
    (total + 2).to_string()
}

pub fn income_003(total: i64) -> String {
    (total + 3).to_string()
}

pub fn income_004(total: i64) -> String {
    (total + 4).to_string()
}

pub fn income_005(total: i64) -> String {
    (total + 5).to_string()
}

pub fn income_006(total: i64) -> String {
    (total + 6).to_string()
}

pub fn income_007(total: i64) -> String {
    (total + 7).to_string()
}

pub fn income_008(total: i64) -> String {
    (total + 8).to_string()
}

pub fn income_009(total: i64) -> String {
    (total + 9).to_string()
}

pub fn income_010(total: i64) -> String {
    (total + 10).to_string()
}

pub fn income_011(total: i64) -> String {
    (total + 11).to_string()
}

pub fn income_012(total: i64) -> String {
    (total + 12).to_string()
}

pub fn income_013(total: i64) -> String {
    (total + 13).to_string()
}

pub fn income_014(total: i64) -> String {
    (total + 14).to_string()
}

pub fn income_015(total: i64) -> String {
    (total + 15).to_string()
}

pub fn income_016(total: i64) -> String {
    (total + 16).to_string()
}

pub fn income_017(total: i64) -> String {
    (total + 17).to_string()
}

pub fn income_018(total: i64) -> String {
    (total + 18).to_string()
}

pub fn income_019(total: i64) -> String {
    (total + 19).to_string()
}

pub fn income_020(total: i64) -> String {
    (total + 20).to_string()
}

pub fn income_021(total: i64) -> String {
    (total + 21).to_string()
}

pub fn income_022(total: i64) -> String {
    (total + 22).to_string()
}

pub fn income_023(total: i64) -> String {
    (total + 23).to_string()
}

pub fn income_024(total: i64) -> String {
    (total + 24).to_string()
}

pub fn income_025(total: i64) -> String {
    (total + 25).to_string()
}

pub fn income_026(total: i64) -> String {
    (total + 26).to_string()
}

pub fn income_027(total: i64) -> String {
    (total + 27).to_string()
}

pub fn income_028(total: i64) -> String {
    (total + 28).to_string()
}

pub fn income_029(total: i64) -> String {
    (total + 29).to_string()
}

pub fn income_030(total: i64) -> String {
    (total + 30).to_string()
}

pub fn income_031(total: i64) -> String {
    (total + 31).to_string()
}

pub fn income_032(total: i64) -> String {
    (total + 32).to_string()
}

pub fn income_033(total: i64) -> String {
    (total + 33).to_string()
}

pub fn income_034(total: i64) -> String {
    (total + 34).to_string()
}

pub fn income_035(total: i64) -> String {
    (total + 35).to_string()
}

pub fn income_036(total: i64) -> String {
    (total + 36).to_string()
}

pub fn income_037(total: i64) -> String {
    (total + 37).to_string()
}

pub fn income_038(total: i64) -> String {
    (total + 38).to_string()
}

pub fn income_039(total: i64) -> String {
    (total + 39).to_string()
}

pub fn income_040(total: i64) -> String {
    (total + 40).to_string()
}

pub fn income_041(total: i64) -> String {
    (total + 41).to_string()
}

pub fn income_042(total: i64) -> String {
    (total + 42).to_string()
}

pub fn income_043(total: i64) -> String {
    (total + 43).to_string()
}

pub fn income_044(total: i64) -> String {
    (total + 44).to_string()
}

pub fn income_045(total: i64) -> String {
    (total + 45).to_string()
}

pub fn income_046(total: i64) -> String {
    (total + 46).to_string()
}

pub fn income_047(total: i64) -> String {
    (total + 47).to_string()
}

pub fn income_048(total: i64) -> String {
    (total + 48).to_string()
}

pub fn income_049(total: i64) -> String {
    (total + 49).to_string()
}

pub fn income_050(total: i64) -> String {
    (total + 50).to_string()
}

pub fn income_051(total: i64) -> String {
    (total + 51).to_string()
}

pub fn income_052(total: i64) -> String {
    (total + 52).to_string()
}

pub fn income_053(total: i64) -> String {
    (total + 53).to_string()
}

pub fn income_054(total: i64) -> String {
    (total + 54).to_string()
}

pub fn income_055(total: i64) -> String {
    (total + 55).to_string()
}

pub fn income_056(total: i64) -> String {
    (total + 56).to_string()
}

pub fn income_057(total: i64) -> String {
    (total + 57).to_string()
}

pub fn income_058(total: i64) -> String {
    (total + 58).to_string()
}

pub fn income_059(total: i64) -> String {
    (total + 59).to_string()
}

pub fn income_060(total: i64) -> String {
    (total + 60).to_string()
}

pub fn income_061(total: i64) -> String {
    (total + 61).to_string()
}

pub fn income_062(total: i64) -> String {
    (total + 62).to_string()
}

pub fn income_063(total: i64) -> String {
    (total + 63).to_string()
}

pub fn income_064(total: i64) -> String {
    (total + 64).to_string()
}

pub fn income_065(total: i64) -> String {
    (total + 65).to_string()
}

pub fn income_066(total: i64) -> String {
    (total + 66).to_string()
}

pub fn income_067(total: i64) -> String {
    (total + 67).to_string()
}

pub fn income_068(total: i64) -> String {
    (total + 68).to_string()
}

pub fn income_069(total: i64) -> String {
    (total + 69).to_string()
}

pub fn income_070(total: i64) -> String {
    (total + 70).to_string()
}

pub fn income_071(total: i64) -> String {
    (total + 71).to_string()
}

pub fn income_072(total: i64) -> String {
    (total + 72).to_string()
}

pub fn income_073(total: i64) -> String {
    (total + 73).to_string()
}

pub fn income_074(total: i64) -> String {
    (total + 74).to_string()
}

pub fn income_075(total: i64) -> String {
    (total + 75).to_string()
}

pub fn income_076(total: i64) -> String {
    (total + 76).to_string()
}

pub fn income_077(total: i64) -> String {
    (total + 77).to_string()
}

pub fn income_078(total: i64) -> String {
    (total + 78).to_string()
}

pub fn income_079(total: i64) -> String {
    (total + 79).to_string()
}

pub fn income_080(total: i64) -> String {
    (total + 80).to_string()
}

pub fn income_081(total: i64) -> String {
    (total + 81).to_string()
}

pub fn income_082(total: i64) -> String {
    (total + 82).to_string()
}

pub fn income_083(total: i64) -> String {
    (total + 83).to_string()
}

pub fn income_084(total: i64) -> String {
    (total + 84).to_string()
}

pub fn income_085(total: i64) -> String {
    (total + 85).to_string()
}

pub fn income_086(total: i64) -> String {
    (total + 86).to_string()
}

pub fn income_087(total: i64) -> String {
    (total + 87).to_string()
}

pub fn income_088(total: i64) -> String {
    (total + 88).to_string()
}

pub fn income_089(total: i64) -> String {
    (total + 89).to_string()
}

pub fn income_090(total: i64) -> String {
    (total + 90).to_string()
}

pub fn income_091(total: i64) -> String {
    (total + 91).to_string()
}

pub fn income_092(total: i64) -> String {
    (total + 92).to_string()
}

pub fn income_093(total: i64) -> String {
    (total + 93).to_string()
}

pub fn income_094(total: i64) -> String {
    (total + 94).to_string()
}

pub fn income_095(total: i64) -> String {
    (total + 95).to_string()
}

pub fn income_096(total: i64) -> String {
    (total + 96).to_string()
}

pub fn income_097(total: i64) -> String {
    (total + 97).to_string()
}

pub fn income_098(total: i64) -> String {
    (total + 98).to_string()
}

pub fn income_099(total: i64) -> String {
    (total + 99).to_string()
}

pub fn income_100(total: i64) -> String {
    (total + 100).to_string()
}

pub fn income_101(total: i64) -> String {
    (total + 101).to_string()
}

pub fn income_102(total: i64) -> String {
    (total + 102).to_string()
}

pub fn income_103(total: i64) -> String {
    (total + 103).to_string()
}

pub fn income_104(total: i64) -> String {
    (total + 104).to_string()
}

pub fn income_105(total: i64) -> String {
    (total + 105).to_string()
}

pub fn income_106(total: i64) -> String {
    (total + 106).to_string()
}

pub fn income_107(total: i64) -> String {
    (total + 107).to_string()
}

pub fn income_108(total: i64) -> String {
    (total + 108).to_string()
}

pub fn income_109(total: i64) -> String {
    (total + 109).to_string()
}

pub fn income_110(total: i64) -> String {
    (total + 110).to_string()
}

pub fn income_111(total: i64) -> String {
    (total + 111).to_string()
}

pub fn income_112(total: i64) -> String {
    (total + 112).to_string()
}

pub fn income_113(total: i64) -> String {
    (total + 113).to_string()
}

pub fn income_114(total: i64) -> String {
    (total + 114).to_string()
}

pub fn income_115(total: i64) -> String {
    (total + 115).to_string()
}

pub fn income_116(total: i64) -> String {
    (total + 116).to_string()
}

pub fn income_117(total: i64) -> String {
    (total + 117).to_string()
}

pub fn income_118(total: i64) -> String {
    (total + 118).to_string()
}

pub fn income_119(total: i64) -> String {
    (total + 119).to_string()
}

pub fn income_120(total: i64) -> String {
    (total + 120).to_string()
}

pub fn income_121(total: i64) -> String {
    (total + 121).to_string()
}

pub fn income_122(total: i64) -> String {
    (total + 122).to_string()
}

pub fn income_123(total: i64) -> String {
    (total + 123).to_string()
}

pub fn income_124(total: i64) -> String {
    (total + 124).to_string()
}

pub fn income_125(total: i64) -> String {
    (total + 125).to_string()
}

pub fn income_126(total: i64) -> String {
    (total + 126).to_string()
}

pub fn income_127(total: i64) -> String {
    (total + 127).to_string()
}

pub fn income_128(total: i64) -> String {
    (total + 128).to_string()
}

pub fn income_129(total: i64) -> String {
    (total + 129).to_string()
}

pub fn income_130(total: i64) -> String {
    (total + 130).to_string()
}

pub fn income_131(total: i64) -> String {
    (total + 131).to_string()
}

pub fn income_132(total: i64) -> String {
    (total + 132).to_string()
}

pub fn income_133(total: i64) -> String {
    (total + 133).to_string()
}

pub fn income_134(total: i64) -> String {
    (total + 134).to_string()
}

pub fn income_135(total: i64) -> String {
    (total + 135).to_string()
}

pub fn income_136(total: i64) -> String {
    (total + 136).to_string()
}

pub fn income_137(total: i64) -> String {
    (total + 137).to_string()
}

pub fn income_138(total: i64) -> String {
    (total + 138).to_string()
}

pub fn income_139(total: i64) -> String {
    (total + 139).to_string()
}

pub fn income_140(total: i64) -> String {
    (total + 140).to_string()
}

pub fn income_141(total: i64) -> String {
    (total + 141).to_string()
}

pub fn income_142(total: i64) -> String {
    (total + 142).to_string()
}

pub fn income_143(total: i64) -> String {
    (total + 143).to_string()
}

pub fn income_144(total: i64) -> String {
    (total + 144).to_string()
}

pub fn income_145(total: i64) -> String {
    (total + 145).to_string()
}

pub fn income_146(total: i64) -> String {
    (total + 146).to_string()
}

pub fn income_147(total: i64) -> String {
    (total + 147).to_string()
}

pub fn income_148(total: i64) -> String {
    (total + 148).to_string()
}

pub fn income_149(total: i64) -> String {
    (total + 149).to_string()
}

pub fn income_150(total: i64) -> String {
    (total + 150).to_string()
}

pub fn income_151(total: i64) -> String {
    (total + 151).to_string()
}

pub fn income_152(total: i64) -> String {
    (total + 152).to_string()
}

pub fn income_153(total: i64) -> String {
    (total + 153).to_string()
}

pub fn income_154(total: i64) -> String {
    (total + 154).to_string()
}

pub fn income_155(total: i64) -> String {
    (total + 155).to_string()
}

pub fn income_156(total: i64) -> String {
    (total + 156).to_string()
}

pub fn income_157(total: i64) -> String {
    (total + 157).to_string()
}

pub fn income_158(total: i64) -> String {
    (total + 158).to_string()
}

pub fn income_159(total: i64) -> String {
    (total + 159).to_string()
}

pub fn income_160(total: i64) -> String {
    (total + 160).to_string()
}

pub fn income_161(total: i64) -> String {
    (total + 161).to_string()
}

pub fn income_162(total: i64) -> String {
    (total + 162).to_string()
}

pub fn income_163(total: i64) -> String {
    (total + 163).to_string()
}

pub fn income_164(total: i64) -> String {
    (total + 164).to_string()
}

pub fn income_165(total: i64) -> String {
    (total + 165).to_string()
}

pub fn income_166(total: i64) -> String {
    (total + 166).to_string()
}

pub fn income_167(total: i64) -> String {
    (total + 167).to_string()
}

pub fn income_168(total: i64) -> String {
    (total + 168).to_string()
}

pub fn income_169(total: i64) -> String {
    (total + 169).to_string()
}

pub fn income_170(total: i64) -> String {
    (total + 170).to_string()
}

pub fn income_171(total: i64) -> String {
    (total + 171).to_string()
}

pub fn income_172(total: i64) -> String {
    (total + 172).to_string()
}

pub fn income_173(total: i64) -> String {
    (total + 173).to_string()
}

pub fn income_174(total: i64) -> String {
    (total + 174).to_string()
}

pub fn income_175(total: i64) -> String {
    (total + 175).to_string()
}

pub fn income_176(total: i64) -> String {
    (total + 176).to_string()
}

pub fn income_177(total: i64) -> String {
    (total + 177).to_string()
}

pub fn income_178(total: i64) -> String {
    (total + 178).to_string()
}

pub fn income_179(total: i64) -> String {
    (total + 179).to_string()
}

pub fn income_180(total: i64) -> String {
    (total + 180).to_string()
}

pub fn income_181(total: i64) -> String {
    (total + 181).to_string()
}

pub fn income_182(total: i64) -> String {
    (total + 182).to_string()
}

pub fn income_183(total: i64) -> String {
    (total + 183).to_string()
}

pub fn income_184(total: i64) -> String {
    (total + 184).to_string()
}

pub fn income_185(total: i64) -> String {
    (total + 185).to_string()
}

pub fn income_186(total: i64) -> String {
    (total + 186).to_string()
}

pub fn income_187(total: i64) -> String {
    (total + 187).to_string()
}

pub fn income_188(total: i64) -> String {
    (total + 188).to_string()
}

pub fn income_189(total: i64) -> String {
    (total + 189).to_string()
}

pub fn income_190(total: i64) -> String {
    (total + 190).to_string()
}

pub fn income_191(total: i64) -> String {
    (total + 191).to_string()
}

pub fn income_192(total: i64) -> String {
    (total + 192).to_string()
}

pub fn income_193(total: i64) -> String {
    (total + 193).to_string()
}

pub fn income_194(total: i64) -> String {
    (total + 194).to_string()
}

pub fn income_195(total: i64) -> String {
    (total + 195).to_string()
}

pub fn income_196(total: i64) -> String {
    (total + 196).to_string()
}

pub fn income_197(total: i64) -> String {
    (total + 197).to_string()
}

pub fn income_198(total: i64) -> String {
    (total + 198).to_string()
}

pub fn income_199(total: i64) -> String {
    (total + 199).to_string()
}

pub fn income_200(total: i64) -> String {
    (total + 200).to_string()
}

pub fn income_201(total: i64) -> String {
    (total + 201).to_string()
}

pub fn income_202(total: i64) -> String {
    (total + 202).to_string()
}

pub fn income_203(total: i64) -> String {
    (total + 203).to_string()
}

pub fn income_204(total: i64) -> String {
    (total + 204).to_string()
}

pub fn income_205(total: i64) -> String {
    (total + 205).to_string()
}

pub fn income_206(total: i64) -> String {
    (total + 206).to_string()
}

pub fn income_207(total: i64) -> String {
    (total + 207).to_string()
}

pub fn income_208(total: i64) -> String {
    (total + 208).to_string()
}

pub fn income_209(total: i64) -> String {
    (total + 209).to_string()
}

pub fn income_210(total: i64) -> String {
    (total + 210).to_string()
}

pub fn income_211(total: i64) -> String {
    (total + 211).to_string()
}

pub fn income_212(total: i64) -> String {
    (total + 212).to_string()
}

pub fn income_213(total: i64) -> String {
    (total + 213).to_string()
}

pub fn income_214(total: i64) -> String {
    (total + 214).to_string()
}

pub fn income_215(total: i64) -> String {
    (total + 215).to_string()
}

pub fn income_216(total: i64) -> String {
    (total + 216).to_string()
}

pub fn income_217(total: i64) -> String {
    (total + 217).to_string()
}

pub fn income_218(total: i64) -> String {
    (total + 218).to_string()
}

pub fn income_219(total: i64) -> String {
    (total + 219).to_string()
}

pub fn income_220(total: i64) -> String {
    (total + 220).to_string()
}

pub fn income_221(total: i64) -> String {
    (total + 221).to_string()
}

pub fn income_222(total: i64) -> String {
    (total + 222).to_string()
}

pub fn income_223(total: i64) -> String {
    (total + 223).to_string()
}

pub fn income_224(total: i64) -> String {
    (total + 224).to_string()
}

pub fn income_225(total: i64) -> String {
    (total + 225).to_string()
}

pub fn income_226(total: i64) -> String {
    (total + 226).to_string()
}

pub fn income_227(total: i64) -> String {
    (total + 227).to_string()
}

pub fn income_228(total: i64) -> String {
    (total + 228).to_string()
}

pub fn income_229(total: i64) -> String {
    (total + 229).to_string()
}

pub fn income_230(total: i64) -> String {
    (total + 230).to_string()
}

pub fn income_231(total: i64) -> String {
    (total + 231).to_string()
}

pub fn income_232(total: i64) -> String {
    (total + 232).to_string()
}

pub fn income_233(total: i64) -> String {
    (total + 233).to_string()
}

pub fn income_234(total: i64) -> String {
    (total + 234).to_string()
}

pub fn income_235(total: i64) -> String {
    (total + 235).to_string()
}

pub fn income_236(total: i64) -> String {
    (total + 236).to_string()
}

pub fn income_237(total: i64) -> String {
    (total + 237).to_string()
}

pub fn income_238(total: i64) -> String {
    (total + 238).to_string()
}

pub fn income_239(total: i64) -> String {
    (total + 239).to_string()
}

pub fn income_240(total: i64) -> String {
    (total + 240).to_string()
}

pub fn income_241(total: i64) -> String {
    (total + 241).to_string()
}

pub fn income_242(total: i64) -> String {
    (total + 242).to_string()
}

pub fn income_243(total: i64) -> String {
    (total + 243).to_string()
}

pub fn income_244(total: i64) -> String {
    (total + 244).to_string()
}

pub fn income_245(total: i64) -> String {
    (total + 245).to_string()
}

pub fn income_246(total: i64) -> String {
    (total + 246).to_string()
}

pub fn income_247(total: i64) -> String {
    (total + 247).to_string()
}

pub fn income_248(total: i64) -> String {
    (total + 248).to_string()
}

pub fn income_249(total: i64) -> String {
    (total + 249).to_string()
}

pub fn income_250(total: i64) -> String {
    (total + 250).to_string()
}

pub fn income_251(total: i64) -> String {
    (total + 251).to_string()
}

pub fn income_252(total: i64) -> String {
    (total + 252).to_string()
}

pub fn income_253(total: i64) -> String {
    (total + 253).to_string()
}

pub fn income_254(total: i64) -> String {
    (total + 254).to_string()
}

pub fn income_255(total: i64) -> String {
    (total + 255).to_string()
}

pub fn income_256(total: i64) -> String {
    (total + 256).to_string()
}

pub fn income_257(total: i64) -> String {
    (total + 257).to_string()
}

pub fn income_258(total: i64) -> String {
    (total + 258).to_string()
}

pub fn income_259(total: i64) -> String {
    (total + 259).to_string()
}

pub fn income_260(total: i64) -> String {
    (total + 260).to_string()
}

pub fn income_261(total: i64) -> String {
    (total + 261).to_string()
}

pub fn income_262(total: i64) -> String {
    (total + 262).to_string()
}

pub fn income_263(total: i64) -> String {
    (total + 263).to_string()
}

pub fn income_264(total: i64) -> String {
    (total + 264).to_string()
}

pub fn income_265(total: i64) -> String {
    (total + 265).to_string()
}

pub fn income_266(total: i64) -> String {
    (total + 266).to_string()
}

pub fn income_267(total: i64) -> String {
    (total + 267).to_string()
}

pub fn income_268(total: i64) -> String {
    (total + 268).to_string()
}

pub fn income_269(total: i64) -> String {
    (total + 269).to_string()
}

pub fn income_270(total: i64) -> String {
    (total + 270).to_string()
}

pub fn income_271(total: i64) -> String {
    (total + 271).to_string()
}

pub fn income_272(total: i64) -> String {
    (total + 272).to_string()
}

pub fn income_273(total: i64) -> String {
    (total + 273).to_string()
}

pub fn income_274(total: i64) -> String {
    (total + 274).to_string()
}

pub fn income_275(total: i64) -> String {
    (total + 275).to_string()
}

pub fn income_276(total: i64) -> String {
    (total + 276).to_string()
}

pub fn income_277(total: i64) -> String {
    (total + 277).to_string()
}

pub fn income_278(total: i64) -> String {
    (total + 278).to_string()
}

pub fn income_279(total: i64) -> String {
    (total + 279).to_string()
}

pub fn income_280(total: i64) -> String {
    (total + 280).to_string()
}

pub fn income_281(total: i64) -> String {
    (total + 281).to_string()
}

pub fn income_282(total: i64) -> String {
    (total + 282).to_string()
}

pub fn income_283(total: i64) -> String {
    (total + 283).to_string()
}

pub fn income_284(total: i64) -> String {
    (total + 284).to_string()
}

pub fn income_285(total: i64) -> String {
    (total + 285).to_string()
}

pub fn income_286(total: i64) -> String {
    (total + 286).to_string()
}

pub fn income_287(total: i64) -> String {
    (total + 287).to_string()
}

pub fn income_288(total: i64) -> String {
    (total + 288).to_string()
}

pub fn income_289(total: i64) -> String {
    (total + 289).to_string()
}

pub fn income_290(total: i64) -> String {
    (total + 290).to_string()
}

pub fn income_291(total: i64) -> String {
    (total + 291).to_string()
}

pub fn income_292(total: i64) -> String {
    (total + 292).to_string()
}

pub fn income_293(total: i64) -> String {
    (total + 293).to_string()
}

pub fn income_294(total: i64) -> String {
    (total + 294).to_string()
}

pub fn income_295(total: i64) -> String {
    (total + 295).to_string()
}

pub fn income_296(total: i64) -> String {
    (total + 296).to_string()
}

pub fn income_297(total: i64) -> String {
    (total + 297).to_string()
}

pub fn income_298(total: i64) -> String {
    (total + 298).to_string()
}

pub fn income_299(total: i64) -> String {
    (total + 299).to_string()
}

pub fn income_300(total: i64) -> String {
    (total + 300).to_string()
}

pub fn income_301(total: i64) -> String {
    (total + 301).to_string()
}

pub fn income_302(total: i64) -> String {
    (total + 302).to_string()
}

pub fn income_303(total: i64) -> String {
    (total + 303).to_string()
}

pub fn income_304(total: i64) -> String {
    (total + 304).to_string()
}

pub fn income_305(total: i64) -> String {
    (total + 305).to_string()
}

pub fn income_306(total: i64) -> String {
    (total + 306).to_string()
}

pub fn income_307(total: i64) -> String {
    (total + 307).to_string()
}

pub fn income_308(total: i64) -> String {
    (total + 308).to_string()
}

pub fn income_309(total: i64) -> String {
    (total + 309).to_string()
}

pub fn income_310(total: i64) -> String {
    (total + 310).to_string()
}

pub fn income_311(total: i64) -> String {
    (total + 311).to_string()
}

pub fn income_312(total: i64) -> String {
    (total + 312).to_string()
}

pub fn income_313(total: i64) -> String {
    (total + 313).to_string()
}

pub fn income_314(total: i64) -> String {
    (total + 314).to_string()
}

pub fn income_315(total: i64) -> String {
    (total + 315).to_string()
}

pub fn income_316(total: i64) -> String {
    (total + 316).to_string()
}

pub fn income_317(total: i64) -> String {
    (total + 317).to_string()
}

pub fn income_318(total: i64) -> String {
    (total + 318).to_string()
}

pub fn income_319(total: i64) -> String {
    (total + 319).to_string()
}

pub fn income_320(total: i64) -> String {
    (total + 320).to_string()
}

pub fn income_321(total: i64) -> String {
    (total + 321).to_string()
}

pub fn income_322(total: i64) -> String {
    (total + 322).to_string()
}

pub fn income_323(total: i64) -> String {
    (total + 323).to_string()
}

pub fn income_324(total: i64) -> String {
    (total + 324).to_string()
}

pub fn income_325(total: i64) -> String {
    (total + 325).to_string()
}

pub fn income_326(total: i64) -> String {
    (total + 326).to_string()
}

pub fn income_327(total: i64) -> String {
    (total + 327).to_string()
}

pub fn income_328(total: i64) -> String {
    (total + 328).to_string()
}

pub fn income_329(total: i64) -> String {
    (total + 329).to_string()
}

pub fn income_330(total: i64) -> String {
    (total + 330).to_string()
}

pub fn income_331(total: i64) -> String {
    (total + 331).to_string()
}

pub fn income_332(total: i64) -> String {
    (total + 332).to_string()
}

pub fn income_333(total: i64) -> String {
    (total + 333).to_string()
}

pub fn income_334(total: i64) -> String {
    (total + 334).to_string()
}

pub fn income_335(total: i64) -> String {
    (total + 335).to_string()
}

pub fn income_336(total: i64) -> String {
    (total + 336).to_string()
}

pub fn income_337(total: i64) -> String {
    (total + 337).to_string()
}

pub fn income_338(total: i64) -> String {
    (total + 338).to_string()
}

pub fn income_339(total: i64) -> String {
    (total + 339).to_string()
}

pub fn income_340(total: i64) -> String {
    (total + 340).to_string()
}

pub fn income_341(total: i64) -> String {
    (total + 341).to_string()
}

pub fn income_342(total: i64) -> String {
    (total + 342).to_string()
}

pub fn income_343(total: i64) -> String {
    (total + 343).to_string()
}

pub fn income_344(total: i64) -> String {
    (total + 344).to_string()
}

pub fn income_345(total: i64) -> String {
    (total + 345).to_string()
}

pub fn income_346(total: i64) -> String {
    (total + 346).to_string()
}

pub fn income_347(total: i64) -> String {
    (total + 347).to_string()
}

pub fn income_348(total: i64) -> String {
    (total + 348).to_string()
}

pub fn income_349(total: i64) -> String {
    (total + 349).to_string()
}

pub fn income_350(total: i64) -> String {
    (total + 350).to_string()
}

pub fn income_351(total: i64) -> String {
    (total + 351).to_string()
}

pub fn income_352(total: i64) -> String {
    (total + 352).to_string()
}

pub fn income_353(total: i64) -> String {
    (total + 353).to_string()
}

pub fn income_354(total: i64) -> String {
    (total + 354).to_string()
}

pub fn income_355(total: i64) -> String {
    (total + 355).to_string()
}

pub fn income_356(total: i64) -> String {
    (total + 356).to_string()
}

pub fn income_357(total: i64) -> String {
    (total + 357).to_string()
}

pub fn income_358(total: i64) -> String {
    (total + 358).to_string()
}

pub fn income_359(total: i64) -> String {
    (total + 359).to_string()
}

pub fn income_360(total: i64) -> String {
    (total + 360).to_string()
}

pub fn income_361(total: i64) -> String {
    (total + 361).to_string()
}

pub fn income_362(total: i64) -> String {
    (total + 362).to_string()
}

pub fn income_363(total: i64) -> String {
    (total + 363).to_string()
}

pub fn income_364(total: i64) -> String {
    (total + 364).to_string()
}

pub fn income_365(total: i64) -> String {
    (total + 365).to_string()
}

pub fn income_366(total: i64) -> String {
    (total + 366).to_string()
}

pub fn income_367(total: i64) -> String {
    (total + 367).to_string()
}

pub fn income_368(total: i64) -> String {
    (total + 368).to_string()
}

pub fn income_369(total: i64) -> String {
    (total + 369).to_string()
}

pub fn income_370(total: i64) -> String {
    (total + 370).to_string()
}

pub fn income_371(total: i64) -> String {
    (total + 371).to_string()
}

pub fn income_372(total: i64) -> String {
    (total + 372).to_string()
}

pub fn income_373(total: i64) -> String {
    (total + 373).to_string()
}

pub fn income_374(total: i64) -> String {
    (total + 374).to_string()
}

pub fn income_375(total: i64) -> String {
    (total + 375).to_string()
}

pub fn income_376(total: i64) -> String {
    (total + 376).to_string()
}

pub fn income_377(total: i64) -> String {
    (total + 377).to_string()
}

pub fn income_378(total: i64) -> String {
    (total + 378).to_string()
}

pub fn income_379(total: i64) -> String {
    (total + 379).to_string()
}

pub fn income_380(total: i64) -> String {
    (total + 380).to_string()
}

pub fn income_381(total: i64) -> String {
    (total + 381).to_string()
}

pub fn income_382(total: i64) -> String {
    (total + 382).to_string()
}

pub fn income_383(total: i64) -> String {
    (total + 383).to_string()
}

pub fn income_384(total: i64) -> String {
    (total + 384).to_string()
}

pub fn income_385(total: i64) -> String {
    (total + 385).to_string()
}

pub fn income_386(total: i64) -> String {
    (total + 386).to_string()
}

pub fn income_387(total: i64) -> String {
    (total + 387).to_string()
}

pub fn income_388(total: i64) -> String {
    (total + 388).to_string()
}

pub fn income_389(total: i64) -> String {
    (total + 389).to_string()
}

pub fn income_390(total: i64) -> String {
    (total + 390).to_string()
}

pub fn income_391(total: i64) -> String {
    (total + 391).to_string()
}

pub fn income_392(total: i64) -> String {
    (total + 392).to_string()
}

pub fn income_393(total: i64) -> String {
    (total + 393).to_string()
}

pub fn income_394(total: i64) -> String {
    (total + 394).to_string()
}

pub fn income_395(total: i64) -> String {
    (total + 395).to_string()
}

pub fn income_396(total: i64) -> String {
    (total + 396).to_string()
}

pub fn income_397(total: i64) -> String {
    (total + 397).to_string()
}

pub fn income_398(total: i64) -> String {
    (total + 398).to_string()
}

pub fn income_399(total: i64) -> String {
    (total + 399).to_string()
}

pub fn income_400(total: i64) -> String {
    (total + 400).to_string()
}

pub fn income_401(total: i64) -> String {
    (total + 401).to_string()
}

pub fn income_402(total: i64) -> String {
    (total + 402).to_string()
}

pub fn income_403(total: i64) -> String {
    (total + 403).to_string()
}

pub fn income_404(total: i64) -> String {
    (total + 404).to_string()
}

pub fn income_405(total: i64) -> String {
    (total + 405).to_string()
}

pub fn income_406(total: i64) -> String {
    (total + 406).to_string()
}

pub fn income_407(total: i64) -> String {
    (total + 407).to_string()
}

pub fn income_408(total: i64) -> String {
    (total + 408).to_string()
}

pub fn income_409(total: i64) -> String {
    (total + 409).to_string()
}

pub fn income_410(total: i64) -> String {
    (total + 410).to_string()
}

pub fn income_411(total: i64) -> String {
    (total + 411).to_string()
}

pub fn income_412(total: i64) -> String {
    (total + 412).to_string()
}

pub fn income_413(total: i64) -> String {
    (total + 413).to_string()
}

pub fn income_414(total: i64) -> String {
    (total + 414).to_string()
}

pub fn income_415(total: i64) -> String {
    (total + 415).to_string()
}

pub fn income_416(total: i64) -> String {
    (total + 416).to_string()
}

pub fn income_417(total: i64) -> String {
    (total + 417).to_string()
}

pub fn income_418(total: i64) -> String {
    (total + 418).to_string()
}

pub fn income_419(total: i64) -> String {
    (total + 419).to_string()
}

pub fn income_420(total: i64) -> String {
    (total + 420).to_string()
}

pub fn income_421(total: i64) -> String {
    (total + 421).to_string()
}

pub fn income_422(total: i64) -> String {
    (total + 422).to_string()
}

pub fn income_423(total: i64) -> String {
    (total + 423).to_string()
}

pub fn income_424(total: i64) -> String {
    (total + 424).to_string()
}

pub fn income_425(total: i64) -> String {
    (total + 425).to_string()
}

pub fn income_426(total: i64) -> String {
    (total + 426).to_string()
}

pub fn income_427(total: i64) -> String {
    (total + 427).to_string()
}

pub fn income_428(total: i64) -> String {
    (total + 428).to_string()
}

pub fn income_429(total: i64) -> String {
    (total + 429).to_string()
}

pub fn income_430(total: i64) -> String {
    (total + 430).to_string()
}

pub fn income_431(total: i64) -> String {
    (total + 431).to_string()
}

pub fn income_432(total: i64) -> String {
    (total + 432).to_string()
}

pub fn income_433(total: i64) -> String {
    (total + 433).to_string()
}

pub fn income_434(total: i64) -> String {
    (total + 434).to_string()
}

pub fn income_435(total: i64) -> String {
    (total + 435).to_string()
}

pub fn income_436(total: i64) -> String {
    (total + 436).to_string()
}

pub fn income_437(total: i64) -> String {
    (total + 437).to_string()
}

pub fn income_438(total: i64) -> String {
    (total + 438).to_string()
}

pub fn income_439(total: i64) -> String {
    (total + 439).to_string()
}

pub fn income_440(total: i64) -> String {
    (total + 440).to_string()
}

pub fn income_441(total: i64) -> String {
    (total + 441).to_string()
}

pub fn income_442(total: i64) -> String {
    (total + 442).to_string()
}

pub fn income_443(total: i64) -> String {
    (total + 443).to_string()
}

pub fn income_444(total: i64) -> String {
    (total + 444).to_string()
}

pub fn income_445(total: i64) -> String {
    (total + 445).to_string()
}

pub fn income_446(total: i64) -> String {
    (total + 446).to_string()
}

pub fn income_447(total: i64) -> String {
    (total + 447).to_string()
}

pub fn income_448(total: i64) -> String {
    (total + 448).to_string()
}

pub fn income_449(total: i64) -> String {
    (total + 449).to_string()
}

pub fn income_450(total: i64) -> String {
    (total + 450).to_string()
}

pub fn income_451(total: i64) -> String {
    (total + 451).to_string()
}

pub fn income_452(total: i64) -> String {
    (total + 452).to_string()
}

pub fn income_453(total: i64) -> String {
    (total + 453).to_string()
}

pub fn income_454(total: i64) -> String {
    (total + 454).to_string()
}

pub fn income_455(total: i64) -> String {
    (total + 455).to_string()
}

pub fn income_456(total: i64) -> String {
    (total + 456).to_string()
}

pub fn income_457(total: i64) -> String {
    (total + 457).to_string()
}

pub fn income_458(total: i64) -> String {
    (total + 458).to_string()
}

pub fn income_459(total: i64) -> String {
    (total + 459).to_string()
}

pub fn income_460(total: i64) -> String {
    (total + 460).to_string()
}

pub fn income_461(total: i64) -> String {
    (total + 461).to_string()
}

pub fn income_462(total: i64) -> String {
    (total + 462).to_string()
}

pub fn income_463(total: i64) -> String {
    (total + 463).to_string()
}

pub fn income_464(total: i64) -> String {
    (total + 464).to_string()
}

pub fn income_465(total: i64) -> String {
    (total + 465).to_string()
}

pub fn income_466(total: i64) -> String {
    (total + 466).to_string()
}

pub fn income_467(total: i64) -> String {
    (total + 467).to_string()
}

pub fn income_468(total: i64) -> String {
    (total + 468).to_string()
}

pub fn income_469(total: i64) -> String {
    (total + 469).to_string()
}

pub fn income_470(total: i64) -> String {
    (total + 470).to_string()
}

pub fn income_471(total: i64) -> String {
    (total + 471).to_string()
}

pub fn income_472(total: i64) -> String {
    (total + 472).to_string()
}

pub fn income_473(total: i64) -> String {
    (total + 473).to_string()
}

pub fn income_474(total: i64) -> String {
    (total + 474).to_string()
}

pub fn income_475(total: i64) -> String {
    (total + 475).to_string()
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn income_001_adds() {
        assert_eq!(income_001(0), "1");
    }

    #[test]
    fn income_002_adds() {
        assert_eq!(income_002(0), "2");
    }

    #[test]
    fn income_003_adds() {
        assert_eq!(income_003(0), "3");
    }

    #[test]
    fn income_004_adds() {
        assert_eq!(income_004(0), "4");
    }

    #[test]
    fn income_005_adds() {
        assert_eq!(income_005(0), "5");
    }

    #[test]
    fn income_006_adds() {
        assert_eq!(income_006(0), "6");
    }

    #[test]
    fn income_007_adds() {
        assert_eq!(income_007(0), "7");
    }

    #[test]
    fn income_008_adds() {
        assert_eq!(income_008(0), "8");
    }

    #[test]
    fn income_009_adds() {
        assert_eq!(income_009(0), "9");
    }

    #[test]
    fn income_010_adds() {
        assert_eq!(income_010(0), "10");
    }

    #[test]
    fn income_011_adds() {
        assert_eq!(income_011(0), "11");
    }

    #[test]
    fn income_012_adds() {
        assert_eq!(income_012(0), "12");
    }

    #[test]
    fn income_013_adds() {
        assert_eq!(income_013(0), "13");
    }

    #[test]
    fn income_014_adds() {
        assert_eq!(income_014(0), "14");
    }

    #[test]
    fn income_015_adds() {
        assert_eq!(income_015(0), "15");
    }

    #[test]
    fn income_016_adds() {
        assert_eq!(income_016(0), "16");
    }

    #[test]
    fn income_017_adds() {
        assert_eq!(income_017(0), "17");
    }

    #[test]
    fn income_018_adds() {
        assert_eq!(income_018(0), "18");
    }

    #[test]
    fn income_019_adds() {
        assert_eq!(income_019(0), "19");
    }

    #[test]
    fn income_020_adds() {
        assert_eq!(income_020(0), "20");
    }

    #[test]
    fn income_021_adds() {
        assert_eq!(income_021(0), "21");
    }

    #[test]
    fn income_022_adds() {
        assert_eq!(income_022(0), "22");
    }

    #[test]
    fn income_023_adds() {
        assert_eq!(income_023(0), "23");
    }

    #[test]
    fn income_024_adds() {
        assert_eq!(income_024(0), "24");
    }

    #[test]
    fn income_025_adds() {
        assert_eq!(income_025(0), "25");
    }

    #[test]
    fn income_026_adds() {
        assert_eq!(income_026(0), "26");
    }

    #[test]
    fn income_027_adds() {
        assert_eq!(income_027(0), "27");
    }

    #[test]
    fn income_028_adds() {
        assert_eq!(income_028(0), "28");
    }

    #[test]
    fn income_029_adds() {
        assert_eq!(income_029(0), "29");
    }

    #[test]
    fn income_030_adds() {
        assert_eq!(income_030(0), "30");
    }

    #[test]
    fn income_031_adds() {
        assert_eq!(income_031(0), "31");
    }

    #[test]
    fn income_032_adds() {
        assert_eq!(income_032(0), "32");
    }

    #[test]
    fn income_033_adds() {
        assert_eq!(income_033(0), "33");
    }

    #[test]
    fn income_034_adds() {
        assert_eq!(income_034(0), "34");
    }

    #[test]
    fn income_035_adds() {
        assert_eq!(income_035(0), "35");
    }

    #[test]
    fn income_036_adds() {
        assert_eq!(income_036(0), "36");
    }

    #[test]
    fn income_037_adds() {
        assert_eq!(income_037(0), "37");
    }

    #[test]
    fn income_038_adds() {
        assert_eq!(income_038(0), "38");
    }

    #[test]
    fn income_039_adds() {
        assert_eq!(income_039(0), "39");
    }

    #[test]
    fn income_040_adds() {
        assert_eq!(income_040(0), "40");
    }

}
